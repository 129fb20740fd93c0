/*
 * Checks the script language in two layers. The parse tests hand text to ScriptRunner::parse and
 * look at the error or the command list. The fixture tests start a script on a real Engine with a
 * TestPlatform, step it by hand and then read Input, Platform or the runner's state and failure
 * text. Steps have a fixed length, so a time in a script turns into a known number of engine.step
 * calls. A script's effect often shows one step after its command ran, so the number of steps in a
 * test is part of what it checks.
 */
#include "engine/media/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/input/Input.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/ui/Text.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"

namespace engine {
namespace {

// Seconds per step. The step counts below rest on it: 0.1 s in a script is five steps, so changing
// this value means counting again in those tests.
constexpr double kDt = 0.02;

TEST(ScriptParseTest, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"wait 1\n\n  # fine\njump 3\n", "line 4: unknown command \"jump\""},
        {"wait -1", "line 1: wait:"},
        {"wait soon", "line 1: wait:"},
        {"frames 2.5", "line 1: frames:"},
        {"tap 10", "line 1: tap:"},
        {"tap @", "line 1: tap:"},
        {"tap 10 20 30", "line 1: tap:"},
        {"down 10", "line 1: down:"},
        {"move @Bag 10 20", "line 1: move:"},
        {"move 10 20 -1", "line 1: move:"},
        {"frames 1\ndrag @A @B", "line 2: drag:"},
        {"drag 1 2 3 4 nan", "line 1: drag:"},
        {"tilt 2 0", "line 1: tilt:"},
        {"net maybe", "line 1: net:"},
        {"shot picture.jpg", "line 1: shot:"},
        {"expect-scene \"Main Menu", "line 1: a quote is not closed"},
        {"expect-scene Menu", "line 1: expect-scene:"},
        {"expect-active Name", "line 1: expect-active:"},
        {"expect-inactive @Name#0", "line 1: expect-inactive:"},
        {"quit now", "line 1: quit:"},
        {"expect-text Wallet 130", "line 1: expect-text:"},
        {"expect-text @Wallet", "line 1: expect-text:"},
        {"set @Game Car.speed", "line 1: set:"},
        {"set Game Car.speed 2", "line 1: set:"},
        {"set @Game speed 2", "line 1: set:"},
        // Bounded to a day, so that a typo cannot make a run that never ends.
        {"wait 100000000", "line 1: wait:"},
        {"frames 100000000", "line 1: frames:"},
        {"expect-scene \"Nope\" 99999999", "line 1: expect-scene:"},
        {"expect-active @A 86400.5", "line 1: expect-active:"},
        {"drag 1 2 3 4 1e9", "line 1: drag:"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::parse(c.text, error)) << c.text;
        // With a start position of 0, rfind can match only at index 0, so this asks whether the
        // error begins with the wanted text. On no match it gives npos, which also fails the
        // comparison.
        EXPECT_EQ(error.rfind(c.want, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(ScriptParseTest, AcceptsEveryCommandAndSkipsComments) {
    const char* text =
        "# a whole script\r\n"
        "wait 0.5\n"
        "frames 3   # trailing comment\n"
        "tap 10 20\n"
        "tap @PlayButton#2\n"
        "down 1 2\nmove 3 4\nup\n"
        "down @Bag\nmove @Trolley#2\nup\n"
        "drag @Bag @Trolley 0.5\n"
        "drag 0 0 100 100 1\n"
        "tilt 0.5 -0.25\n"
        "net off\n"
        "shot out/first.png\n"
        "expect-scene \"2. Selection Scene\" 5\n"
        "expect-active @Door\n"
        "expect-inactive @Door 2\n"
        "set \"@Main Camera\" Car.speed 0.5\n"
        "quit\n";
    std::string error;
    auto script = ScriptRunner::parse(text, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 20u);
    EXPECT_EQ(script->commands[0].line, 2);
    EXPECT_EQ(script->commands.back().line, 21);
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        Platform::install(std::make_unique<TestPlatform>());
        engine.addModule(std::make_unique<InputModule>());
        auto r = std::make_unique<ScriptRunner>();
        // The plain pointer must be taken before the move, because r is empty afterwards. The
        // engine owns the runner from then on.
        runner = r.get();
        engine.addModule(std::move(r));
        // There is no camera or canvas here, so the first entry stands in for the real lookup: an
        // object's world x and y are used directly as its pointer position. An object at (30, 40)
        // is thus tapped at (30, 40), with no flip of y. The other three entries stay empty.
        runner->setEnvironment(
            {[](const Object& o) -> std::optional<Vec2> { return o.transform().position().xy(); },
             {},
             {},
             {}});
    }
    // A destructor body runs before the members are destroyed, so the engine still exists when the
    // platform is taken away.
    ~ScriptRunnerTest() override { Platform::install(nullptr); }

    // Parses through the runner rather than the static parse, so that commands registered with
    // addCommand are known too. A failed ASSERT_TRUE leaves only this helper; the calling test
    // carries on without a new script.
    void start(const char* text) {
        std::string error;
        auto script = runner->parseScript(text, error);
        ASSERT_TRUE(script) << error;
        runner->start(std::move(*script));
    }

    Engine engine;
    ScriptRunner* runner = nullptr;
};

TEST_F(ScriptRunnerTest, ATapIsAPressInOneFrameAndAReleaseInTheNext) {
    start("tap 100 20");
    engine.step(kDt);  // the script queues the press after this frame
    engine.step(kDt);
    EXPECT_TRUE(Input::pointerDown());
    // Scripts count y from the top and Input counts it from the bottom of a screen 720 high: 720 -
    // 20 = 700.
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 700));  // y turned up from the bottom
    engine.step(kDt);
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_EQ(runner->state(), ScriptRunner::State::Finished);
}

TEST_F(ScriptRunnerTest, TapAtFindsTheNthActiveObjectIncludingKeptOnes) {
    // The inactive Star is created first and must not be counted. The one at (10, 10) is then
    // number 1 and the kept one is number 2; counting the hidden one would put the tap at (10,
    // 10).
    Object& hidden = engine.scene().create("Star");
    hidden.setActive(false);
    engine.scene().create("Star").transform().setPosition({10, 10, 0});
    Object& kept = engine.scene().create("Star");
    kept.transform().setPosition({30, 40, 0});
    engine.scene().keepAcrossLoads(kept);
    start("tap @Star#2");
    engine.stepFrames(2, kDt);
    EXPECT_EQ(Input::pointerPosition(), Vec2(30, 40));
}

TEST_F(ScriptRunnerTest, TapOnAMissingObjectFailsWithItsLine) {
    start("frames 1\ntap @Nobody");
    engine.stepFrames(3, kDt);
    EXPECT_EQ(runner->state(), ScriptRunner::State::Failed);
    EXPECT_EQ(runner->failure(), "line 2 (tap @Nobody): no active object @Nobody");
    // Starting again after a failure must replace the old state and message, and the line number
    // begins at 1 for the new script.
    start("down @Nobody");
    engine.stepFrames(2, kDt);
    EXPECT_EQ(runner->state(), ScriptRunner::State::Failed);
    EXPECT_EQ(runner->failure(), "line 1 (down @Nobody): no active object @Nobody");
}

TEST_F(ScriptRunnerTest, DragMovesFrameByFrameAndReleasesAtTheTarget) {
    start("drag 0 720 100 620 0.1");
    engine.step(kDt);
    engine.step(kDt);
    ASSERT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vec2(0, 0));
    std::vector<float> xs;
    // The cap of 20 steps ends the loop if the release never comes. The position is noted after
    // each step, the last entry being the one at the release.
    while (!Input::pointerUp() && xs.size() < 20) {
        engine.step(kDt);
        xs.push_back(Input::pointerPosition().x);
    }
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 100));
    // A drag of 0.1 s at 0.02 s a step needs at least five steps. The sorted x values and a first
    // one under 50 rule out a jump straight to the target.
    EXPECT_GE(xs.size(), 5u);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    EXPECT_LT(xs.front(), 50);
}

TEST_F(ScriptRunnerTest, WaitCountsRealTimeEvenWhenTheGameIsPaused) {
    start("wait 0.1\nquit");
    // At time scale 0 game time stands still, so only real time can end the wait. After five steps
    // the script still runs, and the sixth reaches quit.
    Time::setTimeScale(0);
    engine.stepFrames(5, kDt);
    EXPECT_TRUE(runner->running());
    engine.step(kDt);
    EXPECT_TRUE(engine.quitRequested());
    // The time scale is set through a static call and not on this engine, so it is put back for
    // the tests that follow. The checks above do not return early, so this line is reached even
    // when they fail.
    Time::setTimeScale(1);
}

TEST_F(ScriptRunnerTest, ExpectationsWaitUpToTheirTimeThenSayWhatWasSeen) {
    engine.registry().add("Lobby", [](Scene& s) { s.create("Door"); });
    engine.loadSceneNow("Lobby");
    // Door is there already, so the first line passes at once and the second starts its 0.1 s.
    // Five steps are not enough to run out, seven are. The failure must name the scene that was
    // really loaded, not just the one hoped for.
    start("expect-active @Door\nexpect-scene \"Room\" 0.1");
    engine.stepFrames(5, kDt);
    EXPECT_TRUE(runner->running());
    engine.stepFrames(2, kDt);
    ASSERT_EQ(runner->state(), ScriptRunner::State::Failed);
    EXPECT_NE(runner->failure().find("line 2"), std::string::npos);
    EXPECT_NE(runner->failure().find("\"Lobby\""), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExpectTextReadsTheFirstLabelAndWaitsForItToChange) {
    Object& wallet = engine.scene().create("Wallet");
    // The label sits on a child of Wallet, so the command has to search below the named object to
    // find it.
    Object& digits = engine.scene().create("Digits", &wallet);
    Text& label = digits.addComponent<Text>("100");
    start("expect-text @Wallet 130 1");
    engine.stepFrames(5, kDt);
    EXPECT_EQ(runner->state(), ScriptRunner::State::Running);
    label.setText("130");
    engine.stepFrames(2, kDt);
    EXPECT_EQ(runner->state(), ScriptRunner::State::Finished);
    start("expect-text @Wallet 160 0.1");
    // Ten steps make 0.2 s, twice the time allowed, so the failure is certain to have come by the
    // time it is read.
    engine.stepFrames(10, kDt);
    ASSERT_EQ(runner->state(), ScriptRunner::State::Failed);
    EXPECT_NE(runner->failure().find("reads \"130\", not \"160\""), std::string::npos)
        << runner->failure();
}

TEST_F(ScriptRunnerTest, ExpectInactiveSeesAnObjectSwitchedOffLater) {
    Object& popup = engine.scene().create("Popup");
    start("expect-inactive @Popup 1");
    // Ten steps use 0.2 s of the 1 s allowed, so the script is still waiting when the popup is
    // switched off. One more step is enough to notice it.
    engine.stepFrames(10, kDt);
    popup.setActive(false);
    engine.step(kDt);
    EXPECT_EQ(runner->state(), ScriptRunner::State::Finished);
}

TEST_F(ScriptRunnerTest, TiltAndNetReachTheDevice) {
    start("tilt 0.6 0\nnet off");
    engine.step(kDt);
    EXPECT_NEAR(Input::acceleration().x, 0.6f, 1e-6f);
    // The vector keeps length 1, so z follows from the tilt: -sqrt(1 - 0.6 * 0.6) = -0.8. Both
    // commands have taken effect after a single step, since neither has to wait.
    EXPECT_NEAR(Input::acceleration().z, -0.8f, 1e-6f);
    EXPECT_EQ(Platform::current().reachability(), Platform::Reachability::NotReachable);
}

TEST_F(ScriptRunnerTest, GameCommandsAreParsedAndRunLikeBuiltIns) {
    std::vector<std::string> seen;
    runner->addCommand(
        "ads",
        [&seen](const ScriptRunner::Args& args, std::string& error) -> std::optional<ScriptStep> {
            if (args.size() != 1 || (args[0] != "fill" && args[0] != "nofill")) {
                error = "takes fill or nofill";
                return std::nullopt;
            }
            // The word is copied into the step because args is only a reference to what the parser
            // holds, and the step runs after parsing is over.
            return ScriptStep([&seen, a = args[0]](ScriptRunner&) {
                seen.push_back(a);
                return StepResult::done();
            });
        });
    std::string error;
    EXPECT_FALSE(runner->parseScript("frames 1\nads maybe", error));
    EXPECT_EQ(error, "line 2: ads: takes fill or nofill");
    start("ads nofill\nads fill");
    // Both steps return done at once, so they run in order within the same frame.
    engine.step(kDt);
    EXPECT_EQ(seen, (std::vector<std::string>{"nofill", "fill"}));
}

}  // namespace
}  // namespace engine
