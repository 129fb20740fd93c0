// The two drag-and-drop minigames as laid out in their scene files, for
// every animal: a finger finds exactly the thing drawn under it, nothing
// touches its place or its dot before the child has moved it there, each
// place shows its own piece and each number sits on its own dot.
#include <string>
#include <vector>

#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/Collider.h"
#include "minigames/AnimalPuzzleScript.h"
#include "minigames/DotConnectScript.h"
#include "scenes/GameScenes.h"
#include "shell/SceneTable.h"
#include "tests/support/GameTestBase.h"

namespace {

using engine::Object;
using engine::Rect;

// Registers the scenes but loads none; each test picks its own with open.
struct LayoutTest : GameTestBase {
    void SetUp() override {
        installServices();
        addPlayModules();
        tidy::registerGameScenes(engine.registry());
    }
    void TearDown() override { uninstallAll(); }

    // Loads a scene by its number in the table, steps one frame and hands back the controller. C
    // must be a component of the main camera's object, since the pointer is dereferenced at once.
    template <class C>
    C& open(std::int32_t scene) {
        engine.loadSceneNow(std::string(tidy::SceneTable::name(scene)));
        engine.step(kFrame);
        return *engine::Camera::main()->object().getComponent<C>();
    }
    // Measures the collider, not the picture, so the overlap checks are about what a finger can
    // touch. The object must have a collider.
    static Rect box(const Object& o) { return o.getComponent<engine::Collider>()->bounds(); }
    // The world the camera shows below the rail that holds the buttons.
    static Rect playfield() {
        Rect view = engine::Camera::main()->viewRect();
        return Rect::fromMinMax(view.min(), {view.max().x, kRailBottom});
    }
    // World height of the rail's lower edge. It is written out here, so it has to follow the
    // scenes if the rail moves.
    static constexpr float kRailBottom = 3.12f;
};

// Touching an edge counts as inside, and the lower edge gives way by 0.25. With an outer bottom of
// -5, a box reaching down to -5.2 passes and one reaching -5.3 fails; the other three sides allow
// no overhang.
bool inside(const Rect& outer, const Rect& r) {
    return r.min().x >= outer.min().x && r.min().y >= outer.min().y - 0.25f &&
           r.max().x <= outer.max().x && r.max().y <= outer.max().y;
}

TEST_F(LayoutTest, EveryJigsawPieceLiesAloneAndAwayFromItsPlace) {
    auto& puzzle = open<tidy::AnimalPuzzleScript>(tidy::SceneTable::kAnimalPuzzle);
    ASSERT_GE(puzzle.puzzles.size(), 3u);
    // The three lists run in parallel and are all indexed by the same animal below, so unequal
    // sizes must stop the test here.
    ASSERT_EQ(puzzle.puzzleObject.size(), puzzle.puzzles.size());
    ASSERT_EQ(puzzle.puzzleOutline.size(), puzzle.puzzles.size());
    for (std::size_t a = 0; a < puzzle.puzzles.size(); ++a) {
        SCOPED_TRACE(puzzle.puzzleOutline[a]);
        const std::vector<Object*>& pieces = puzzle.puzzles[a]->children();
        const std::vector<Object*>& slots = puzzle.puzzleObject[a]->children();
        ASSERT_EQ(pieces.size(), slots.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Object& piece = *pieces[i];
            SCOPED_TRACE(piece.name());
            EXPECT_EQ(piece.transform().localScale(), engine::Vec3::one());
            EXPECT_TRUE(inside(playfield(), box(piece)));
            for (std::size_t j = 0; j < pieces.size(); ++j) {
                // A box overlaps itself, so the piece is left out of its own comparison.
                if (j == i) continue;
                EXPECT_FALSE(box(piece).intersects(box(*pieces[j]))) << pieces[j]->name();
            }
            int places = 0;
            for (const Object* slot : slots) {
                // Pieces and places are paired by name and not by position, so the two groups may
                // list them in different orders.
                if (slot->name() != piece.name()) continue;
                ++places;
                EXPECT_FALSE(box(piece).intersects(box(*slot)));
                // The place shows the piece that lands there.
                EXPECT_EQ(slot->getComponent<engine::SpriteRenderer>()->sprite().name(),
                          piece.getComponent<engine::SpriteRenderer>()->sprite().name());
            }
            // None would leave the piece without a place to go, and two would leave it unclear
            // which one is meant.
            EXPECT_EQ(places, 1);
        }
    }
}

TEST_F(LayoutTest, EveryDotFigureFitsThePaperWithItsNumbersOnItsDotsAndThePencilClearOfIt) {
    auto& dots = open<tidy::DotConnectScript>(tidy::SceneTable::kDotToDot);
    ASSERT_GE(dots.animal.size(), 3u);
    ASSERT_EQ(dots.animalDotObject.size(), dots.animal.size());
    // The pencil and its tip have separate colliders, and the dots have to stay clear of both.
    const Object& pencil = *dots.pencil;
    const Object& tip = *dots.pencilCollider;
    EXPECT_TRUE(inside(playfield(), box(pencil)));
    for (std::size_t a = 0; a < dots.animal.size(); ++a) {
        SCOPED_TRACE(dots.animal[a]->name());
        EXPECT_TRUE(dots.animalDotObject[a]->isChildOf(*dots.animal[a]));
        const std::vector<Object*>& group = dots.animalDotObject[a]->children();
        ASSERT_GE(group.size(), 3u);
        // Each dot carries its number, in drawing order, and no other.
        ASSERT_LT(a, dots.animalNumbers.size());
        // Numbers and dots are paired by position, so the order of the children in the scene
        // matters in both groups.
        const std::vector<Object*>& numbers = dots.animalNumbers[a]->children();
        ASSERT_EQ(numbers.size(), group.size());
        for (std::size_t i = 0; i < group.size(); ++i) {
            SCOPED_TRACE(group[i]->name());
            // Positions count from 0 and the shown numbers from 1: the dot at index 0 must show
            // "1".
            EXPECT_EQ(numbers[i]->getComponent<engine::Text>()->text(), std::to_string(i + 1));
            // The dot lives in the world and the number in the interface, so both are brought to
            // screen coordinates before they are compared.
            const engine::Vec2 dot =
                engine::Camera::main()->worldToScreen(group[i]->transform().position());
            const engine::Vec2 number =
                numbers[i]->getComponent<engine::UIRect>()->screenRect().center;
            // Each axis may be off by 2 screen units: for a dot at x 400, the number's centre may
            // lie from 398 to 402.
            EXPECT_NEAR(number.x, dot.x, 2.0f);
            EXPECT_NEAR(number.y, dot.y, 2.0f);
        }
        for (const Object* dot : group) {
            SCOPED_TRACE(dot->name());
            EXPECT_TRUE(inside(playfield(), box(*dot)));
            EXPECT_FALSE(box(*dot).intersects(box(pencil)));
            EXPECT_FALSE(box(*dot).intersects(box(tip)));
            // Dots far enough apart that the tip never touches two at once.
            for (const Object* other : group) {
                if (other == dot) continue;
                // Grows the dot's box by the tip's full size on every side, so the gap to the next
                // dot must be at least as wide as the tip. With a tip 0.2 wide, a dot from 1.0 to
                // 1.4 grows to 0.8 to 1.6: a neighbour level with it fails if it starts at 1.5 and
                // passes at 1.7.
                Rect grown = box(*dot);
                grown =
                    Rect::fromMinMax(grown.min() - box(tip).size(), grown.max() + box(tip).size());
                EXPECT_FALSE(grown.intersects(box(*other))) << other->name();
            }
        }
    }
}

}  // namespace
