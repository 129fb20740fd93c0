/*
 * Tests a script command that fails when buttons on screen cover each other or a named subject.
 * The tests go from the inside out: first the overlap rule on bare shapes, then which command
 * lines parse, then the command run by a ScriptRunner against a live canvas. In the last group a
 * test moves or hides an object and runs the command again, comparing the failure text, which is
 * empty when nothing is wrong.
 */
#include "engine/media/script/HudClear.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/media/ui/UIRect.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"

namespace engine {
namespace {

// Takes the full size and halves it, since the shape's box is stored as a centre and half sizes.
HudClear::Shown shape(Vec2 centre, Vec2 size, bool round) {
    return {"s", {centre, size * 0.5f}, round};
}

TEST(HudClearShapes, RoundButtonsAreCirclesAndEdgesThatTouchAreClear) {
    struct Case {
        const char* what;
        HudClear::Shown a;
        HudClear::Shown b;
        bool overlap;
    };
    // The circles have a radius of 50, so they touch at a distance of 100. On the diagonal (80,
    // 80) is 113 away and clear, though the boxes overlap by 20. The box at (90, 90) has its
    // nearest corner at (40, 40), 57 from the circle's centre and clear as well.
    const Case cases[] = {
        {"circles apart", shape({0, 0}, {100, 100}, true), shape({101, 0}, {100, 100}, true),
         false},
        {"circles overlapping", shape({0, 0}, {100, 100}, true), shape({80, 0}, {100, 100}, true),
         true},
        // Their boxes overlap at the corners, the circles do not.
        {"circles on a diagonal", shape({0, 0}, {100, 100}, true),
         shape({80, 80}, {100, 100}, true), false},
        {"circle off a box's corner", shape({0, 0}, {100, 100}, true),
         shape({90, 90}, {100, 100}, false), false},
        {"circle into a box's side", shape({0, 0}, {100, 100}, true),
         shape({80, 0}, {100, 100}, false), true},
        {"boxes touching", shape({0, 0}, {200, 60}, false), shape({200, 0}, {200, 60}, false),
         false},
        {"boxes overlapping", shape({0, 0}, {200, 60}, false), shape({150, 30}, {200, 60}, false),
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HudClear::overlap(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on the order, which matters most for the pairs of a circle
        // and a box.
        EXPECT_EQ(HudClear::overlap(c.b, c.a), c.overlap) << c.what << ", other way round";
    }
}

TEST(HudClearParse, SubjectsAreObjectsOrFourPixelNumbers) {
    // Refused are three numbers, a height of 0, a name without its @ and a negative width.
    for (const char* text : {"expect-hud-clear 1 2 3", "expect-hud-clear 1 2 3 0",
                             "expect-hud-clear Name", "expect-hud-clear 1 2 -3 4"}) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::parse(text, error)) << text;
    }
    std::string error;
    // The command may stand alone, and names and boxes may be mixed in one line.
    EXPECT_TRUE(ScriptRunner::parse("expect-hud-clear\nexpect-hud-clear @A 0 0 10 10 @B", error))
        << error;
}

// Two round buttons in the top-right corner, apart, on a 1280 x 720 canvas.
class HudClearTest : public ::testing::Test {
protected:
    // Positions count from the canvas centre. Settings spans x 500 to 620 and Badge 340 to 460,
    // which leaves 40 between them.
    HudClearTest() {
        Platform::install(std::make_unique<TestPlatform>());
        engine.addModule(std::make_unique<InputModule>());
        engine.addModule(std::make_unique<UIEventSystem>());
        canvas = &engine.scene().create("Canvas");
        canvas->addComponent<Canvas>();
        settings = &button(*canvas, "Settings", {560, 290});
        badge = &button(*canvas, "Badge", {400, 290});
    }
    ~HudClearTest() override { Platform::install(nullptr); }

    Object& button(Object& parent, const char* name, Vec3 at, Vec2 size = {120, 120}) {
        Object& o = engine.scene().create(name, &parent);
        o.transform().setLocalPosition(at);
        o.addComponent<UIRect>(size);
        o.addComponent<Image>();
        o.addComponent<Button>();
        return o;
    }
    // Runs one command against the scene as it stands and returns its failure text, or an empty
    // string if it did not fail. The line has to parse, because the script is used right after.
    std::string check(const char* line = "expect-hud-clear") {
        // The step lets the engine take in what the test has just changed before the command looks
        // at it.
        engine.step(0.02);
        std::string error;
        auto script = ScriptRunner::parse(std::string(line) + "\nquit", error);
        EXPECT_TRUE(script) << error;
        ScriptRunner runner;
        runner.start(std::move(*script));
        // One frame is enough, as the command gives its verdict in the frame it runs in.
        runner.endFrame();
        return runner.state() == ScriptRunner::State::Failed ? runner.failure() : "";
    }

    Engine engine;
    Object* canvas = nullptr;
    Object* settings = nullptr;
    Object* badge = nullptr;
};

TEST_F(HudClearTest, AButtonOverAnotherFailsUnlessOneIsHiddenVeiledOrInsideIt) {
    EXPECT_EQ(check(), "");
    // The centres are now 80 apart and the radii add up to 120, so the buttons overlap. The cases
    // that follow keep an overlap in place, so a pass is due to the hiding alone.
    badge->transform().setLocalPosition({480, 290, 0});
    const std::string fault = check();
    EXPECT_NE(fault.find("@Settings"), std::string::npos) << fault;
    EXPECT_NE(fault.find("@Badge"), std::string::npos) << fault;

    // Faded out, the badge is not there for a child.
    badge->getComponent<Image>()->setColor(Color(1, 1, 1, 0));
    EXPECT_EQ(check(), "");
    badge->getComponent<Image>()->setColor(Color::white());

    // Shrunk to nothing, as a popup waits before it grows in, it is not drawn.
    badge->transform().setLocalPosition({540, 290, 0});
    // At full size the badge would lie almost on top of Settings here, 20 from its centre.
    badge->transform().setLocalScale(0.0f);
    EXPECT_EQ(check(), "");
    badge->transform().setLocalScale(1.0f);
    badge->transform().setLocalPosition({480, 290, 0});

    // Behind a popup's veil, neither is part of what is shown.
    Object& veil = engine.scene().create("Veil", canvas);
    // The veil fills the whole canvas and carries an image but no button.
    veil.addComponent<UIRect>(Vec2{1280, 720});
    veil.addComponent<Image>();
    EXPECT_EQ(check(), "");
    veil.setActive(false);

    // A lock on a card belongs to the card.
    badge->transform().setLocalPosition({400, 290, 0});
    // As a child the lock is placed from the centre of Settings and spans 5 to 55 on both axes,
    // within the parent's 60. Badge is back in its clear place, so the lock is the one overlap
    // left.
    button(*settings, "Lock", {30, 30}, {50, 50});
    EXPECT_EQ(check(), "");
}

TEST_F(HudClearTest, NoButtonMayCoverTheSubjectsNamed) {
    Object& awning = engine.scene().create("Awning", canvas);
    // The awning spans y 190 to 250, and its edge passes 40 below the button centres, less than
    // their radius of 60. At x = 100 it ends at 250, well short of Badge at 340.
    awning.transform().setLocalPosition({420, 220, 0});
    awning.addComponent<UIRect>(Vec2{300, 60});
    const std::string fault = check("expect-hud-clear @Awning");
    EXPECT_NE(fault.find("covers @Awning"), std::string::npos) << fault;
    awning.transform().setLocalPosition({100, 220, 0});
    EXPECT_EQ(check("expect-hud-clear @Awning"), "");

    // A box of screen pixels, from the top-left: over the settings button.
    EXPECT_NE(check("expect-hud-clear 1180 60 40 40").find("covers the box"), std::string::npos);
    EXPECT_EQ(check("expect-hud-clear 0 0 300 100"), "");
    // A subject that cannot be found is a failure, so a misspelt name does not pass unnoticed.
    EXPECT_NE(check("expect-hud-clear @Nowhere").find("not shown"), std::string::npos);
}

}  // namespace
}  // namespace engine
