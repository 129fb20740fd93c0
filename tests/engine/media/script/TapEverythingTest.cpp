/*
 * Runs the commands that explore a game without knowing it: tap-all, drag-all and expect-way-on.
 * Scripts go through a ScriptRunner on a real Engine with input and UI modules, so a tap or drag
 * passes through the same input path as a finger before a button or component records it. The
 * fixture collects button clicks in one list, while the drag test builds its own scene with
 * physics and a camera and logs world positions. Engine, timers and clicks live on between runs
 * within a test, so a later run starts from what the earlier ones left.
 */
#include "engine/media/script/TapEverything.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/input/Input.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/render/Camera.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"

namespace engine {
namespace {

constexpr double kDt = 0.02;

// Three buttons side by side on a canvas: one shown, one hidden, one that
// cannot be pressed. Real input and UI modules, stepped by hand.
class TapEverythingTest : public ::testing::Test {
protected:
    TapEverythingTest() {
        Platform::install(std::make_unique<TestPlatform>());
        engine.addModule(std::make_unique<InputModule>());
        engine.addModule(std::make_unique<UIEventSystem>());
        auto r = std::make_unique<ScriptRunner>();
        runner = r.get();
        engine.addModule(std::move(r));
        Object& canvas = engine.scene().create("Canvas");
        canvas.addComponent<Canvas>();
        // The centres lie 300 apart and each button is 150 wide, so no two overlap and a tap at
        // one centre cannot land on another.
        shown = &button(canvas, "Shown", -300);
        hidden = &button(canvas, "Hidden", 0);
        hidden->object().setActive(false);
        dead = &button(canvas, "Dead", 300);
        dead->setInteractable(false);
    }
    ~TapEverythingTest() override { Platform::install(nullptr); }

    Button& button(Object& canvas, const char* name, float x) {
        Object& o = engine.scene().create(name, &canvas);
        o.transform().setLocalPosition({x, 0, 0});
        o.addComponent<UIRect>(Vec2{150, 150});
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        // The handler keeps the bare name pointer, so name must outlive the button. The callers
        // pass string literals, which last for the whole program.
        b.onClick.bind([this, name] { clicks.push_back(name); });
        return b;
    }
    // Runs a script until it stops or the given time is used up, and returns the state at that
    // point. The time is a limit, not a promise: a script that needs longer comes back as Running
    // and can be stepped further by the caller.
    ScriptRunner::State run(const char* text, double seconds) {
        std::string error;
        auto script = runner->parseScript(text, error);
        EXPECT_TRUE(script) << error;
        // ASSERT_TRUE cannot be used in a function that returns a value, so the check above only
        // records the failure and this line keeps the empty script from being used.
        if (!script) return ScriptRunner::State::Failed;
        runner->start(std::move(*script));
        for (double t = 0; t < seconds && runner->running(); t += kDt) engine.step(kDt);
        return runner->state();
    }

    Engine engine;
    ScriptRunner* runner = nullptr;
    Button* shown = nullptr;
    Button* hidden = nullptr;
    Button* dead = nullptr;
    std::vector<std::string> clicks;
};

TEST(TapEverythingParse, BadWordsAreRefused) {
    // The refused forms are a name without "except", "except" with no name after it, a name
    // without its @, a stray word, and a time that is doubled or not a number.
    for (const char* text : {"tap-all @Shown", "tap-all except", "tap-all except Shown",
                             "drag-all now", "expect-way-on 1 2", "expect-way-on soon"}) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::parse(text, error)) << text;
    }
    std::string error;
    EXPECT_TRUE(ScriptRunner::parse(
        "tap-all\ntap-all except @A @B\ndrag-all except @A\nexpect-way-on 3", error))
        << error;
}

TEST_F(TapEverythingTest, EveryButtonIsTappedShownOrNotAndOnlyThoseThatCanBePressedAnswer) {
    EXPECT_EQ(run("tap-all\nquit", 2), ScriptRunner::State::Finished);
    EXPECT_EQ(clicks, std::vector<std::string>{"Shown"});
    // The list belongs to the fixture and is not emptied by run, so the first click would
    // otherwise still be there. With Shown left out, neither the hidden nor the dead button may
    // add one.
    clicks.clear();
    EXPECT_EQ(run("tap-all except @Shown\nquit", 2), ScriptRunner::State::Finished);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(TapEverythingTest, AWayOnIsAButtonToPressOrTheGameGoingOnByItself) {
    EXPECT_EQ(run("expect-way-on 1\nquit", 0.1), ScriptRunner::State::Finished);

    // Shown was the only button that could be pressed: Hidden is inactive and Dead is not
    // interactable. From here on no way on is open.
    shown->setInteractable(false);
    EXPECT_EQ(run("expect-way-on 1\nquit", 0.9), ScriptRunner::State::Running);
    EXPECT_EQ(runner->state(), ScriptRunner::State::Running) << "still waiting at 0.9 s";
    // Ten more steps bring the total from about 0.9 s to 1.1 s, just past the 1 s the script
    // allows.
    for (int i = 0; i < 10 && runner->running(); ++i) engine.step(kDt);
    EXPECT_EQ(runner->state(), ScriptRunner::State::Failed);
    EXPECT_NE(runner->failure().find("no button could be pressed"), std::string::npos);

    // Something timed under way is waited for, up to four times as long, for
    // the button it brings.
    engine.delayedCalls().add(*shown, "Later", 2.0, -1, [this] { shown->setInteractable(true); });
    // The button comes back after 2 s, later than the 1 s asked for but within the fourfold limit
    // of 4 s, so the script finishes inside the 3 s given to run.
    EXPECT_EQ(run("expect-way-on 1\nquit", 3), ScriptRunner::State::Finished);
    shown->setInteractable(false);
    // A call due in 60 s counts as something under way but brings nothing in time. The wait ends
    // at 4 s, inside the 5 s given to run, and the message differs from the one for a game where
    // nothing happens.
    engine.delayedCalls().add(*shown, "Never", 60.0, -1, [] {});
    EXPECT_EQ(run("expect-way-on 1\nquit", 5), ScriptRunner::State::Failed);
    EXPECT_NE(runner->failure().find("though the game went on"), std::string::npos)
        << runner->failure();
    // Not while time stands still.
    Time::setTimeScale(0);
    // The 60 s call is still pending, but at time scale 0 it cannot come nearer. The longer wait
    // is therefore not granted, and the failure arrives within 2 s.
    EXPECT_EQ(run("expect-way-on 1\nquit", 2), ScriptRunner::State::Failed);
    EXPECT_NE(runner->failure().find("nothing went on"), std::string::npos);
    // The scale is not tied to this engine, so leaving it at 0 would freeze game time for later
    // tests.
    Time::setTimeScale(1);
}

// Where the finger went down and came up, in world units.
struct FingerLog : Component {
    std::vector<std::pair<Vec2, Vec2>> drags;
    Vec2 downAt;
    // The press point is held in downAt until the release, which then adds one pair. The main
    // camera is used without a null check, so a camera with the main tag must exist before the
    // first update; here the log sits on that camera.
    void update() override {
        const Vec3 w = Camera::main()->screenToWorld(Input::pointerPosition());
        if (Input::pointerDown()) downAt = {w.x, w.y};
        if (Input::pointerUp()) drags.push_back({downAt, {w.x, w.y}});
    }
};

TEST(TapEverythingDrags, EachShownPictureIsDraggedOntoTheOthersTheMiddleAndTheCorner) {
    Platform::install(std::make_unique<TestPlatform>());
    {
        // The inner block destroys the engine, with its modules and scene, before the platform is
        // removed below. The references and the runner pointer are valid only inside it.
        Engine engine;
        engine.addModule(std::make_unique<PhysicsWorld>());
        engine.addModule(std::make_unique<InputModule>());
        engine.addModule(std::make_unique<UIEventSystem>());
        auto r = std::make_unique<ScriptRunner>();
        ScriptRunner* runner = r.get();
        engine.addModule(std::move(r));
        Object& cam = engine.scene().create("Main Camera");
        cam.setTag(Camera::kMainTag);
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().setOrthographicSize(5);
        auto& log = cam.addComponent<FingerLog>();
        // A button keeps a way on open throughout.
        Object& canvas = engine.scene().create("Canvas");
        canvas.addComponent<Canvas>();
        Object& b = engine.scene().create("Button", &canvas);
        b.transform().setLocalPosition({500, 250, 0});
        b.addComponent<UIRect>(Vec2{100, 100});
        b.addComponent<Image>();
        b.addComponent<Button>();
        // Left is created before Right, and the checks below expect the drags in that order.
        for (float x : {-3.0f, 3.0f}) {
            Object& o = engine.scene().create(x < 0 ? "Left" : "Right");
            o.transform().setPosition({x, 0, 0});
            o.addComponent<BoxCollider2D>(Vec2{1, 1});
        }
        Object& hidden = engine.scene().create("Hidden");
        hidden.addComponent<BoxCollider2D>(Vec2{1, 1});
        hidden.setActive(false);

        std::string error;
        auto script = runner->parseScript("drag-all\nquit", error);
        ASSERT_TRUE(script) << error;
        runner->start(std::move(*script));
        // At most 400 steps, or 8 s, so a script that hangs ends in the failed check below instead
        // of running on.
        for (int i = 0; i < 400 && runner->running(); ++i) engine.step(kDt);
        ASSERT_EQ(runner->state(), ScriptRunner::State::Finished) << runner->failure();

        // Each of the two onto the next ones along that are shown (never
        // onto itself), the middle and the corner; the hidden one is left
        // alone.
        ASSERT_EQ(log.drags.size(), 6u);
        // Two pictures with three targets each give six drags. Entries 0 to 2 start on Left at x =
        // -3 and entries 3 to 5 on Right at x = 3.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(log.drags[i].first.x, -3, 0.05) << i;
            EXPECT_NEAR(log.drags[3 + i].first.x, 3, 0.05) << i;
        }
        // The first target of each picture is the other one, so Left ends at 3 and Right at -3.
        // The corner limits of 7 and 4 lie far outside both pictures, which sit at y = 0.
        EXPECT_NEAR(log.drags[0].second.x, 3, 0.05);
        EXPECT_NEAR(log.drags[3].second.x, -3, 0.05);
        EXPECT_NEAR(log.drags[1].second.x, 0, 0.05) << "the middle";
        EXPECT_GT(log.drags[2].second.x, 7) << "the top-right corner";
        EXPECT_GT(log.drags[2].second.y, 4);
    }
    Platform::install(nullptr);
}

}  // namespace
}  // namespace engine
