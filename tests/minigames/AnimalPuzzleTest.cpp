// The animal jigsaw's mechanics on a small board: what a press picks up,
// when a dragged piece snaps into its slot, where a dropped piece goes, and
// the cheer after the last piece.
#include <map>
#include <string>

#include "engine/media/render/SpriteRenderer.h"
#include "minigames/AnimalPuzzleScript.h"
#include "minigames/DragGameFixture.h"

namespace {

using engine::Vec3;

// Two pieces overlap at the left ("Ear" first in the group's order); the
// third lies tilted below them. The slots are on the right.
constexpr Vec3 kEar{-5, 1, 0};
constexpr Vec3 kNose{-4.4f, 1, 0};
constexpr Vec3 kTail{-5, -3, 0};
constexpr Vec3 kEarSlot{4, 2, 0};
constexpr Vec3 kNoseSlot{4, -1, 0};
constexpr Vec3 kTailSlot{1, -3.5f, 0};

struct PuzzleTest : DragGameFixture<tidy::AnimalPuzzleScript> {
    void SetUp() override {
        DragGameFixture::SetUp();
        load([](engine::Scene& scene, tidy::AnimalPuzzleScript& puzzle) {
            engine::Object& pieces = scene.create("Pieces0");
            engine::Object& slots = scene.create("Slots0");
            const struct {
                const char* name;
                Vec3 at, slot;
                float turn;
            } parts[] = {{"Ear", kEar, kEarSlot, 0},
                         {"Nose", kNose, kNoseSlot, 0},
                         {"Tail", kTail, kTailSlot, 20}};
            for (const auto& p : parts) {
                engine::Object& piece = box(scene, p.name, p.at, {2, 2}, &pieces);
                piece.transform().setRotation(p.turn);
                piece.addComponent<engine::SpriteRenderer>("piece");
                engine::Object& slot = box(scene, p.name, p.slot, {1, 1}, &slots);
                auto& look = slot.addComponent<engine::SpriteRenderer>("piece");
                look.setEnabled(false);
                look.setColor(engine::Color(0, 0, 0, 0.2f));
            }
            pieces.setActive(false);
            engine::Object& outline = scene.create("Outline");
            outline.addComponent<engine::SpriteRenderer>();
            puzzle.puzzles = {pieces};
            puzzle.puzzleObject = {slots};
            puzzle.puzzleOutline = {"outline0"};
            puzzle.puzzleOutlineObject = outline;
            puzzle.correctSound = engine::AudioClip::named("slotTone");
            puzzle.endSound = engine::AudioClip::named("winTone");
        });
        for (const auto& h : puzzle().puzzleToDrag) pieces[h->name()] = h;
    }

    tidy::AnimalPuzzleScript& puzzle() { return game(); }

    std::map<std::string, engine::Handle<engine::Object>> pieces;

    // Picked pieces move to the camera, so they are kept by handle.
    engine::Object& piece(const char* name) { return *pieces.at(name); }
    engine::Object& slot(const char* name) { return *find("Slots0")->findChild(name); }
    bool slotShown(const char* name) {
        auto* look = slot(name).getComponent<engine::SpriteRenderer>();
        return look->enabled() && look->color() == engine::Color(1, 1, 1, 1);
    }
    Vec3 at(engine::Object& o) { return o.transform().position(); }

    void play() { tap("PlayButton"); }
    // Picks the piece at `from` and slides it to `to` without lifting.
    void drag(Vec3 from, Vec3 to) {
        pressAt(from);
        dragTo(to);
    }
    // A piece dragged onto its slot, hopped in and landed.
    void fit(Vec3 from, Vec3 slotAt) {
        drag(from, slotAt);
        stepFor(tidy::GameManager::gameSpeed + 0.05);
        release();
    }
};

TEST_F(PuzzleTest, TheChosenAnimalShowsItsOutlineAndItsPiecesInOrder) {
    EXPECT_TRUE(find("Pieces0") != nullptr);
    EXPECT_EQ(find("Outline")->getComponent<engine::SpriteRenderer>()->sprite().name(), "outline0");
    ASSERT_EQ(puzzle().puzzleToDrag.size(), 3u);
    ASSERT_EQ(puzzle().puzzlePieces.size(), 3u);
    EXPECT_EQ(puzzle().puzzleToDrag[0].get(), &piece("Ear"));
    EXPECT_EQ(puzzle().puzzleToDrag[2].get(), &piece("Tail"));
    EXPECT_EQ(puzzle().puzzlePieces[1].get(), &slot("Nose"));
    // Nothing is taken while the instructions are up.
    EXPECT_TRUE(puzzle().stop);
    pressAt(kEar);
    EXPECT_FALSE(puzzle().selectedItem);
    release();
    play();
    EXPECT_FALSE(puzzle().stop);
}

TEST_F(PuzzleTest, APressTakesTheFirstPieceUnderItAndNothingElse) {
    play();
    // Over both overlapping pieces: the first in the group's order.
    pressAt({-4.7f, 1, 0});
    EXPECT_EQ(puzzle().selectedItem.get(), &piece("Ear"));
    EXPECT_TRUE(puzzle().stop);
    EXPECT_EQ(layerOf(piece("Ear")), "Drag_Layer");
    EXPECT_EQ(piece("Ear").parent(), &engine::Camera::main()->object());
    EXPECT_EQ(piece("Ear").transform().localScale(), Vec3::one());
    release();

    // Only the later piece is under this point.
    pressAt({-3.6f, 1, 0});
    EXPECT_EQ(puzzle().selectedItem.get(), &piece("Nose"));
    release();

    // Empty space takes nothing and sets nothing.
    pressAt({0, 3, 0});
    EXPECT_FALSE(puzzle().selectedItem);
    EXPECT_FALSE(puzzle().stop);
    release();

    // While paused no touch is handled.
    tidy::GameManager::instance->gamePaused = true;
    pressAt(kTail);
    EXPECT_FALSE(puzzle().selectedItem);
    release();
}

TEST_F(PuzzleTest, APieceDroppedAwayFromItsSlotGoesBackWhereItWasPickedUp) {
    puzzle().placeHint = engine::Color(0, 0, 0, 0.3f);
    auto* place = slot("Ear").getComponent<engine::SpriteRenderer>();
    play();
    // Held over the other piece's slot the whole time: it does not fit there.
    drag(kEar, kNoseSlot);
    // Its own place shows its shadow while it is held, and only that one.
    EXPECT_TRUE(place->enabled());
    EXPECT_EQ(place->color(), puzzle().placeHint);
    EXPECT_FALSE(slot("Nose").getComponent<engine::SpriteRenderer>()->enabled());
    stepFor(1.0);
    EXPECT_EQ(puzzle().selectedItem.get(), &piece("Ear"));
    EXPECT_NEAR(at(piece("Ear")).y, kNoseSlot.y, 1e-3);
    EXPECT_FALSE(slotShown("Nose"));
    release();
    EXPECT_FALSE(puzzle().selectedItem);
    EXPECT_FALSE(puzzle().stop);
    EXPECT_NEAR(at(piece("Ear")).x, kEar.x, 1e-4);
    EXPECT_NEAR(at(piece("Ear")).y, kEar.y, 1e-4);
    EXPECT_EQ(layerOf(piece("Ear")), "Default_Layer");
    EXPECT_FALSE(place->enabled());
    EXPECT_EQ(puzzle().puzzleToDrag.size(), 3u);
}

TEST_F(PuzzleTest, APieceHeldStillNeverSnapsEvenIfItTouchesItsSlot) {
    play();
    // Laid right on its slot before it is picked up: a press and a still
    // finger must not place it, only a move does.
    piece("Nose").transform().setPosition({kNoseSlot.x + 1.2f, kNoseSlot.y, 0});
    pressAt({kNoseSlot.x + 1.2f, kNoseSlot.y, 0});
    stepFor(0.5);
    EXPECT_EQ(puzzle().selectedItem.get(), &piece("Nose"));
    moveTo(screen({kNoseSlot.x + 1.1f, kNoseSlot.y, 0}));
    EXPECT_FALSE(puzzle().selectedItem);
}

TEST_F(PuzzleTest, OverItsOwnSlotAPieceLetsGoOfTheFingerAndHopsInUpright) {
    play();
    // The tilted piece, dragged with the finger kept down.
    drag(kTail, {kTailSlot.x - 0.8f, kTailSlot.y, 0});
    EXPECT_FALSE(puzzle().selectedItem);
    EXPECT_TRUE(puzzle().stop);
    EXPECT_TRUE(engine::Input::pointerHeld());
    // Half way through the hop it is above the line between the two points.
    stepFor(tidy::GameManager::gameSpeed / 2);
    EXPECT_GT(at(piece("Tail")).y, kTailSlot.y + 0.3f);
    // Moving the finger on no longer moves it.
    dragTo({-6, 3, 0}, 3);
    stepFor(tidy::GameManager::gameSpeed / 2);
    EXPECT_FALSE(piece("Tail").activeSelf());
    EXPECT_NEAR(piece("Tail").transform().rotation(), 0, 1e-3);
    EXPECT_NEAR(at(piece("Tail")).x, kTailSlot.x, 1e-3);
    EXPECT_TRUE(slotShown("Tail"));
    EXPECT_EQ(puzzle().puzzleToDrag.size(), 2u);
    EXPECT_EQ(puzzle().puzzlePieces.size(), 2u);
    EXPECT_FALSE(puzzle().stop);
    // Lifting the finger afterwards does nothing.
    release();
    EXPECT_FALSE(piece("Tail").activeSelf());
    EXPECT_TRUE(slotShown("Tail"));
}

TEST_F(PuzzleTest, TheCheerBeginsHalfASecondAfterTheLastPieceLands) {
    play();
    fit(kEar, kEarSlot);
    fit(kTail, kTailSlot);
    EXPECT_FALSE(puzzle().stop);
    drag(kNose, kNoseSlot);
    release();
    // The hop, then half a second with touches still off.
    ASSERT_TRUE(stepUntil([&] { return !piece("Nose").activeSelf(); }));
    EXPECT_TRUE(puzzle().puzzlePieces.empty());
    EXPECT_TRUE(puzzle().stop);
    EXPECT_TRUE(button("BackButton").interactable());
    stepFor(tidy::AnimalPuzzleScript::kWinDelay - kFrame);
    EXPECT_EQ(cheerAlpha(), 0);
    stepFor(2 * kFrame);
    EXPECT_GT(cheerAlpha(), 0);
    EXPECT_FALSE(button("BackButton").interactable());
    // Touches stay off through the cheer and the popup.
    stepFor(5.0);
    EXPECT_TRUE(puzzle().stop);
    EXPECT_TRUE(find("WinPopUpBackdrop") != nullptr);
}

TEST_F(PuzzleTest, TheBackButtonKeepsTouchesOffForGood) {
    play();
    drag(kEar, kEarSlot);
    release();
    tap("BackButton");
    stepFor(tidy::GameManager::gameSpeed + 0.1);
    // The hop in flight still lands, but no piece can be taken after it.
    EXPECT_TRUE(slotShown("Ear"));
    EXPECT_TRUE(puzzle().stop);
    pressAt(kNose);
    EXPECT_FALSE(puzzle().selectedItem);
}

}  // namespace
