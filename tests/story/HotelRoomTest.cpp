/*
 * Plays the hotel room scene headless with a scripted finger and checks the cleaning steps. The
 * fixture loads the scene, taps the continue button and hands over once the script stops blocking
 * input. Tests then pick up a tool or thing, carry it to its target and read the result from
 * sprite alpha, seam width or the script's lists, which lose an entry when a job is finished.
 * StrokeLatch is tested by itself, and the rubbing tests expect the same count of every second
 * moving frame. The last two tests check the scene's layout rather than play.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "scenes/GameScenes.h"
#include "shell/SoundManager.h"
#include "story/HotelRoomCleaningScript.h"
#include "story/StrokeLatch.h"
#include "tests/support/GameTestBase.h"

using namespace tidy;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// The real room, played headless with one finger from the moment the mop is
// offered. Later tools are brought into view by hand where a test needs
// them, since picking up a tool does not wait for its turn.
struct HotelRoom : GameTestBase {
    HotelRoomCleaningScript* story = nullptr;

    // The order matters: the preference is written and the scene files are registered before the
    // load, and one frame runs before the script is looked up. A failed ASSERT here makes
    // googletest skip the test body, so tests can use `story` without a null check.
    void SetUp() override {
        installServices();
        engine::Prefs::commit({{"IsWeRated", 1}});
        addPlayModules(true);
        registerSceneFiles(engine.registry());
        engine.loadSceneNow("5. Hotel Room Scene");
        engine.step(kFrame);
        story = engine.scene().findObjectOfType<HotelRoomCleaningScript>();
        ASSERT_NE(story, nullptr);
        ASSERT_TRUE(stepUntil([&] {
            Object* c = story->continueButton.get();
            return c && c->activeInHierarchy();
        }));
        tap(screenOf(*story->continueButton));
        ASSERT_TRUE(stepUntil([&] { return !story->stop; }, 3));
    }
    void TearDown() override { uninstallAll(); }

    static engine::Camera& camera() { return *engine::Camera::main(); }
    static float cameraX() { return camera().transform().position().x; }
    static float alpha(const engine::Handle<Object>& o) {
        return o->getComponent<engine::SpriteRenderer>()->color().a;
    }
    static void setAlpha(const engine::Handle<Object>& o, float a) {
        o->getComponent<engine::SpriteRenderer>()->setAlpha(a);
    }
    static float width(const engine::Handle<Object>& seam) {
        return seam->getComponent<engine::SpriteRenderer>()->size().x;
    }

    // Brings a waiting tool into view at the camera, as its turn would.
    void bringIn(const engine::Handle<Object>& tool, float y) {
        tool->transform().setPosition({cameraX(), y, 0});
    }
    // Picks `tool` up and puts the finger where `end` (the tool itself or
    // its working end) covers `target`.
    Vec2 holdOver(Object& tool, const Object& end, Vec3 target) {
        const Vec2 grab = screenOf(tool);
        press(grab);
        // Measured after the press, so a change of size on pick-up is already in it. With the
        // working end 2 units below the tool, reach is (0, -2), and a target of (5, -3) puts the
        // tool itself at (5, -1). When the tool is its own end, reach is zero.
        const Vec3 reach = end.transform().position() - tool.transform().position();
        const Vec2 at = camera().worldToScreen(target - reach);
        moveTo(at);
        return at;
    }
    // Rubs to and fro by a few pixels for `frames` frames.
    void rub(Vec2 at, int frames) {
        // Even frames go 4 px left of `at` and odd ones 4 px right, so no two frames in a row
        // share a position and the tool keeps moving.
        for (int i = 0; i < frames; ++i) moveTo({at.x + (i % 2 ? 4.0f : -4.0f), at.y});
    }
};

// Ten samples one unit apart must open the latch five times; which five is left free. With a
// repeated position even the first sample must leave it shut, as there is no earlier position to
// have moved from.
TEST(StrokeLatch, CountsEveryOtherFrameOfMovementAndNeverWhileStill) {
    StrokeLatch latch;
    int counted = 0;
    for (int i = 0; i < 10; ++i) {
        latch.sample({static_cast<float>(i), 0, 0});
        counted += latch.open();
    }
    EXPECT_EQ(counted, 5);
    StrokeLatch still;
    for (int i = 0; i < 10; ++i) {
        still.sample({3, 3, 0});
        EXPECT_FALSE(still.open()) << "frame " << i;
    }
}

// Twenty rubbing frames hold ten counted strokes, and ten times 0.01 is the 0.10 expected. The
// tolerance of 0.015 forgives one stroke more or less, depending on the frame the latch opens on.
TEST_F(HotelRoom, AMopHeldStillCleansNothingAndRubbingFadesByAHundredthEverySecondFrame) {
    Object& mop = *story->mop;
    const Vec3 puddle = story->puddles[0]->transform().position();
    const Vec2 at = holdOver(mop, *story->mopCollider, puddle);
    // Read after the mop has arrived, because the move onto the puddle may itself count as a
    // stroke.
    const float before = alpha(story->puddles[0]);
    for (int i = 0; i < 30; ++i) moveTo(at);
    EXPECT_EQ(alpha(story->puddles[0]), before) << "held still";

    rub(at, 20);
    EXPECT_NEAR(alpha(story->puddles[0]), before - 0.10f, 0.015f);
    rub(at, 20);
    EXPECT_NEAR(alpha(story->puddles[0]), before - 0.20f, 0.015f);
}

// The second puddle is pushed to 0.3 units from the first and the mop's end is aimed at the
// second, so the mop reaches both. The strokes must still fall on the first alone, although the
// other is nearer.
TEST_F(HotelRoom, OnlyTheFirstRemainingPuddleCounts) {
    Object& mop = *story->mop;
    story->puddles[1]->transform().setPosition(story->puddles[0]->transform().position() +
                                               Vec3{0.3f, 0, 0});
    rub(holdOver(mop, *story->mopCollider, story->puddles[1]->transform().position()), 40);
    EXPECT_LT(alpha(story->puddles[0]), 1.0f);
    EXPECT_EQ(alpha(story->puddles[1]), 1.0f) << "the second puddle waits its turn";
}

// A finished puddle leaves the list, so `puddles[0]` is the next one and the second half repeats
// the first on a new puddle. After each, the camera travels with `stop` set, first to 0 and then
// to the right limit. An alpha of 0.015 is one and a half strokes, so six frames of rubbing use it
// up.
TEST_F(HotelRoom, FirstAndSecondPuddleHandTheMopOverToTheMiddleThenTheRightStop) {
    Object& mop = *story->mop;
    setAlpha(story->puddles[0], 0.015f);
    const Vec2 before = screenOf(mop);
    rub(holdOver(mop, *story->mopCollider, story->puddles[0]->transform().position()), 6);
    EXPECT_FALSE(story->selectedItem) << "handed over, no longer held";
    EXPECT_EQ(story->puddles.size(), 2u);

    // A touch while the camera travels picks up nothing.
    release();
    stepFor(0.1);
    press(screenOf(mop));
    EXPECT_FALSE(story->selectedItem);
    release();

    ASSERT_TRUE(stepUntil([&] { return !story->stop; }, 2));
    EXPECT_FLOAT_EQ(cameraX(), 0);
    EXPECT_NEAR(screenOf(mop).x, before.x, 1) << "the mop kept its place on the screen";
    EXPECT_EQ(mop.parent(), nullptr);
    EXPECT_TRUE(hintOn(mop));
    EXPECT_TRUE(story->puddleIndicators[0]->activeSelf());

    setAlpha(story->puddles[0], 0.015f);
    rub(holdOver(mop, *story->mopCollider, story->puddles[0]->transform().position()), 6);
    release();
    ASSERT_TRUE(stepUntil([&] { return !story->stop; }, 2));
    EXPECT_FLOAT_EQ(cameraX(), story->maximum_CameraX);
    EXPECT_FLOAT_EQ(story->maximum_CameraX, -story->minimum_CameraX) << "a room centred on 0";
    // A room three views wide leaves (3 x 18.2 - 18.2) / 2 = 18.2 units of travel either side of
    // 0.
    EXPECT_NEAR(story->maximum_CameraX, 18.2f, 0.01f) << "three screens wide";
}

// Stains do not wait their turn as puddles do: two placed 0.4 units apart fade together, stroke
// for stroke, while the third, left where it lay, keeps its full alpha.
TEST_F(HotelRoom, TheSpongeFadesEveryStainItCovers) {
    bringIn(story->sponge, -0.6f);
    const Vec3 spot{cameraX() + 3, -1.0f, 0};
    story->dirts[0]->transform().setPosition(spot);
    story->dirts[1]->transform().setPosition(spot + Vec3{0.4f, 0, 0});
    Object& sponge = *story->sponge;
    const Vec2 at = holdOver(sponge, sponge, spot);
    EXPECT_TRUE(story->dirtIndicators[2]->activeSelf()) << "every stain is shown";
    rub(at, 20);
    EXPECT_NEAR(alpha(story->dirts[0]), 0.9f, 0.015f);
    EXPECT_FLOAT_EQ(alpha(story->dirts[1]), alpha(story->dirts[0]));
    EXPECT_EQ(alpha(story->dirts[2]), 1.0f);
    release();
    EXPECT_FALSE(story->dirtIndicators[0]->activeSelf());
}

// The width is set close to its end, so the strokes of four frames finish it. The exact comparison
// catches a last step that carries the seam past kSewnWidth. Finishing also swaps the patch's
// sprite and takes the seam off the `thread` list.
TEST_F(HotelRoom, ASeamEndsExactlyAtItsSewnWidth) {
    const float bedX = story->bed->transform().position().x;
    camera().transform().setPosition({bedX, 0, -10});
    bringIn(story->needle, 1.2f);
    // Copied out of the list, because `thread[0]` is another seam once this one is finished.
    engine::Handle<Object> seam = story->thread[0];
    Object* patch = seam->parent();
    auto& sr = *seam->getComponent<engine::SpriteRenderer>();
    sr.setSize({1.5655f, sr.size().y});
    Object& needle = *story->needle;
    rub(holdOver(needle, needle, patch->transform().position()), 4);
    EXPECT_EQ(needle.transform().localScale().x, 2.5f) << "held at its full size";
    EXPECT_EQ(width(seam), HotelRoomCleaningScript::kSewnWidth);
    EXPECT_EQ(patch->getComponent<engine::SpriteRenderer>()->sprite().name(), "room_tear_mended");
    EXPECT_EQ(story->thread.size(), 2u);
    rub(engine::Input::pointerPosition(), 20);
    EXPECT_EQ(width(seam), HotelRoomCleaningScript::kSewnWidth) << "a sewn seam stays as it is";
}

// Being over the can is not enough: the piece must also move while it is there. Twenty frames on
// one spot leave it in the hand, and a shift of 3 px lets the can take it.
TEST_F(HotelRoom, AGarbagePieceHeldStillOverTheCanIsTakenOnlyOnceItMoves) {
    camera().transform().setPosition({story->maximum_CameraX, 0, -10});
    story->throwTrash = true;
    Object& piece = *story->arrayOfGarbage[0];
    Object& mouth = *story->trashObject->child(0);
    piece.transform().setPosition(mouth.transform().position());
    const Vec2 at = screenOf(piece);
    press(at);
    ASSERT_EQ(story->selectedItem.get(), &piece);
    EXPECT_TRUE(story->trashIndicator->activeSelf());
    for (int i = 0; i < 20; ++i) moveTo(at);
    EXPECT_EQ(story->selectedItem.get(), &piece) << "still in the hand";

    moveTo({at.x + 3, at.y});
    EXPECT_FALSE(story->selectedItem);
    EXPECT_FALSE(story->trashIndicator->activeSelf());
    stepFor(2 * GameManager::gameSpeed + 0.1);
    EXPECT_FALSE(piece.activeSelf());
    EXPECT_EQ(story->arrayOfGarbage.size(), 3u);
    EXPECT_FALSE(story->stop);
}

// A batch of three is dealt by hand. Dropping one short sends it home and turns the whole batch to
// rotation 0 with hints on, while the glow of its place goes to alpha 0 and the batch keeps its
// size.
TEST_F(HotelRoom, DroppingAThingShortOfItsPlaceSetsTheWholeBatchUpright) {
    story->placeObject = true;
    for (int i = 0; i < 3; ++i) story->objectToDrag.push_back(story->objectsToPlace[i]);
    story->objectsToPlace.erase(story->objectsToPlace.begin(), story->objectsToPlace.begin() + 3);
    Object& held = *story->objectToDrag[1];
    // Guards the later check: had the things been upright from the start, a rotation of 0 would
    // prove nothing.
    ASSERT_NE(story->objectToDrag[0]->transform().rotation(), 0);
    const Vec3 home = held.transform().position();
    const Vec2 from = screenOf(held);
    press(from);
    Object& spot = *story->areaToPlaceObjects[1];
    EXPECT_TRUE(spot.activeSelf()) << "its place glows while it is held";
    slide(from, {from.x, from.y + 60}, 4);
    release();
    EXPECT_EQ(held.transform().position(), home);
    for (auto& o : story->objectToDrag) {
        EXPECT_EQ(o->transform().rotation(), 0) << o->name();
        EXPECT_TRUE(hintOn(*o));
    }
    EXPECT_EQ(spot.getComponent<engine::SpriteRenderer>()->color().a, 0);
    EXPECT_EQ(story->objectToDrag.size(), 3u);
}

}  // namespace

namespace {

TEST_F(HotelRoom, AGarbagePieceUnderTheFingerIsPickedRatherThanTheOneItCovers) {
    camera().transform().setPosition({story->maximum_CameraX, 0, -10});
    story->throwTrash = true;
    // The second piece lies half over the first, drawn on top of it.
    Object& under = *story->arrayOfGarbage[0];
    Object& over = *story->arrayOfGarbage[1];
    over.transform().setPosition(under.transform().position() + Vec3{0.6f, 0, 0});
    press(camera().worldToScreen(under.transform().position() + Vec3{0.4f, 0, 0}));
    EXPECT_EQ(story->selectedItem.get(), &over);
    EXPECT_EQ(layerOf(under), "Default_Layer") << "the other piece stays where it lies";
}

// The loop follows movement, not contact: the mop stays over the puddle while it rests, yet the
// sound has to stop, then start again on the way back.
TEST_F(HotelRoom, TheScrubbingLoopRunsWhileTheMopMovesOverAPuddleAndStopsWhenItRests) {
    SoundManager& sm = *SoundManager::instance;
    Object& mop = *story->mop;
    const Vec3 puddle = story->puddles[0]->transform().position();
    const Vec2 at = holdOver(mop, *story->mopCollider, puddle - Vec3{0.5f, 0, 0});
    // A slow stroke to the right, as a child's hand moves.
    slide(at, {at.x + 60, at.y}, 12);
    ASSERT_TRUE(sm.loopSource->isPlaying());
    EXPECT_EQ(sm.loopSource->clip().name(), "mopLoop");
    for (int i = 0; i < 10; ++i) moveTo({at.x + 60, at.y});
    EXPECT_FALSE(sm.loopSource->isPlaying()) << "a resting mop is quiet";
    slide({at.x + 60, at.y}, at, 12);
    EXPECT_TRUE(sm.loopSource->isPlaying());
    release();
    EXPECT_FALSE(sm.loopSource->isPlaying()) << "letting go stops it";
}

}  // namespace

namespace {

// The object must have a collider, since the pointer is used unchecked. Comparing boxes is strict:
// slanted or round shapes may count as touching where the shapes themselves do not.
engine::Rect colliderBox(const Object& o) {
    return o.getComponent<engine::Collider>()->bounds();
}

// What the room's file lays out, checked where a child would trip over it:
// a thing or a piece of garbage lying on its target, a picked-up item that
// grows onto it, or the settings button over something to clean or put away.
TEST_F(HotelRoom, NothingLiesOnItsTargetGrowsWhenPickedOrHidesUnderTheSettingsButton) {
    ASSERT_EQ(story->objectsToPlace.size(), story->areaToPlaceObjects.size());
    for (std::size_t i = 0; i < story->objectsToPlace.size(); ++i) {
        const Object& thing = *story->objectsToPlace[i];
        // A thing that rests smaller would grow around its centre when picked and could reach a
        // place its resting box does not touch.
        EXPECT_EQ(thing.transform().localScale(), (Vec3{1, 1, 1})) << thing.name();
        EXPECT_FALSE(colliderBox(thing).intersects(colliderBox(*story->areaToPlaceObjects[i])))
            << thing.name() << " already lies on its place";
    }
    for (const auto& piece : story->arrayOfGarbage) {
        EXPECT_EQ(piece->transform().localScale(), (Vec3{1, 1, 1})) << piece->name();
        EXPECT_FALSE(colliderBox(*piece).intersects(colliderBox(*story->trashMouth)))
            << piece->name() << " already lies in the can";
    }
    const Vec3 needle = story->needle->transform().localScale();
    EXPECT_EQ((Vec2{needle.x, needle.y}), (Vec2{2.5f, 2.5f}))
        << "the needle rests at the size it is held at";

    const engine::Rect hud = object("SettingButton").getComponent<engine::UIRect>()->screenRect();
    const engine::Rect view{{640, 360}, {640, 360}};
    std::vector<const Object*> tasks{story->trashMouth.get()};
    for (const HotelRoomCleaningScript::List* list :
         {&story->puddles, &story->webs, &story->dirts, &story->thread, &story->arrayOfGarbage,
          &story->objectsToPlace, &story->areaToPlaceObjects}) {
        for (const auto& o : *list) tasks.push_back(o.get());
    }
    // Something can be clear of the button at one stop and under it at another, so the list is
    // checked again at the left, middle, bed and right stops.
    for (float stop : {story->minimum_CameraX, 0.0f, story->bed->transform().position().x,
                       story->maximum_CameraX}) {
        camera().transform().setPosition({stop, 0, -10});
        for (const Object* o : tasks) {
            const auto seen = engine::ScreenBounds::ofWorldRect(colliderBox(*o));
            ASSERT_TRUE(seen);
            if (!seen->intersects(view)) continue;
            EXPECT_FALSE(seen->intersects(hud)) << o->name() << " under the settings at " << stop;
        }
    }
}

// A tool comes to rest at the camera's x, at its own height, whether slid in
// or handed over; resting there it must not already touch what it cleans, or
// a wiggle on the spot would clean it.
TEST_F(HotelRoom, EachToolRestsClearOfTheMessesItIsOfferedFor) {
    const float left = story->minimum_CameraX;
    const float right = story->maximum_CameraX;
    const float bedX = story->bed->transform().position().x;
    struct Offer {
        Object* tool;
        Object* end;
        float stop;
        std::vector<Object*> messes;
    };
    const auto& p = story->puddles;
    const auto& w = story->webs;
    std::vector<Offer> offers{
        {story->mop.get(), story->mopCollider.get(), left, {p[0].get()}},
        {story->mop.get(), story->mopCollider.get(), 0, {p[1].get()}},
        {story->mop.get(), story->mopCollider.get(), right, {p[2].get()}},
        {story->brush.get(), story->brushCollider.get(), left, {w[0].get()}},
        {story->brush.get(), story->brushCollider.get(), 0, {w[1].get()}},
        {story->brush.get(), story->brushCollider.get(), right, {w[2].get(), w[3].get()}},
        {story->sponge.get(), story->sponge.get(), right, {}},
        {story->needle.get(), story->needle->findChild("needleEnd"), bedX, {}},
    };
    // Rows 6 and 7 are the sponge's and the needle's, filled here because they take whole lists. A
    // row added above them would shift these numbers.
    for (auto& d : story->dirts) offers[6].messes.push_back(d.get());
    for (auto& t : story->thread) offers[7].messes.push_back(t.get());
    for (const Offer& o : offers) {
        ASSERT_NE(o.end, nullptr);
        const float y = o.tool->transform().position().y;
        o.tool->transform().setPosition({o.stop, y, 0});
        for (const Object* m : o.messes) {
            EXPECT_FALSE(colliderBox(*o.end).intersects(colliderBox(*m)))
                << o.tool->name() << " at " << o.stop << " already touches " << m->name();
        }
    }
}

}  // namespace
