/*
 * Runs the app from its command line arguments and a script, and checks the exit code and the
 * files it leaves. The fixture writes the script into its own folder and passes AppRunner the
 * hooks that register the scenes; the run then parses the script, plays it and returns 0 when it
 * passes, 2 when an option, scene or script line is refused, and 3 when an expectation fails. The
 * later tests call AppOptions::parse directly and start the built game binary through the shell.
 */
#include "engine/media/app/AppRunner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/media/app/EngineDemo.h"
#include "engine/media/script/ScriptRunner.h"
#include "engine/media/ui/Button.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AppRunnerTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    AppRunnerTest() : dir(fs::temp_directory_path() / ("tt_app_" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~AppRunnerTest() override { fs::remove_all(dir); }

    std::string writeScript(const std::string& text) {
        const fs::path path = dir / "play.txt";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed on.
        std::ofstream(path) << text;
        return path.string();
    }

    // The engine demo, plus an object that the Play button switches on.
    static AppRunner::Hooks demoHooks() {
        AppRunner::Hooks hooks;
        hooks.registerScenes = [](SceneRegistry& registry) {
            // Must come before ClickDemo is built, because that scene looks up EngineDemo in the
            // registry and builds it into itself to get its PlayButton.
            registerEngineDemo(registry);
            registry.add("ClickDemo", [](Scene& s) {
                (*Engine::instance().registry().find("EngineDemo"))(s);
                Object& clicked = s.create("Clicked");
                // Starts switched off, so that finding it active later proves the click arrived.
                clicked.setActive(false);
                s.find("PlayButton")
                    ->getComponent<Button>()
                    ->onClick.bind([h = Handle<Object>(clicked)] {
                        // The handle is tested first because the button's callback can be called
                        // after the object has gone.
                        if (h) h->setActive(true);
                    });
            });
        };
        return hooks;
    }

    int runHeadless(const std::string& script, AppRunner::Hooks hooks = demoHooks()) {
        // With a fixed 0.02 s a frame, half a scripted second is 25 frames however fast the
        // machine is. The data folder lies inside the test's own, so it is removed with it.
        return AppRunner(std::move(hooks))
            .run({"--headless", "--fixed-dt", "0.02", "--data-dir", (dir / "data").string(),
                  "--scene", "ClickDemo", "--script", writeScript(script)});
    }

    fs::path dir;
};

TEST_F(AppRunnerTest, AScriptTapsTheDemoButtonAndTheClickIsSeen) {
    // The check before the tap matters: without it an object that was active from the start would
    // pass too.
    EXPECT_EQ(runHeadless("frames 2\n"
                          "expect-inactive @Clicked\n"
                          "tap @PlayButton\n"
                          "expect-active @Clicked 0.5\n"
                          "shot " +
                          (dir / "after.png").string() + "\n"),
              0);
    EXPECT_TRUE(fs::exists(dir / "after.png"));
    // Shows that the preferences went to the folder given by --data-dir.
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
}

TEST_F(AppRunnerTest, AFailedExpectationExitsWithThree) {
    // The tap lands away from the button, so Clicked stays inactive until the 0.2 s run out.
    EXPECT_EQ(runHeadless("tap 5 5\nexpect-active @Clicked 0.2\n"), 3);
}

TEST_F(AppRunnerTest, ABadScriptLineStopsBeforeTheRunWithTwo) {
    // The first line is good and the second is not. The code is 2 and not 3 because the script is
    // refused as a whole before any of it is played.
    EXPECT_EQ(runHeadless("wait 1\ntilt sideways 0\n"), 2);
}

TEST_F(AppRunnerTest, GameCommandsJoinTheScriptBeforeItIsParsed) {
    int filled = 0;
    auto hooks = demoHooks();
    hooks.addScriptCommands = [&filled](ScriptRunner& runner) {
        // The outer function runs while the script is parsed and returns the step; the inner one
        // runs when the step is played. Were the command added after parsing, "ads fill" would be
        // an unknown line and the run would end with 2.
        runner.addCommand("ads", [&filled](const ScriptRunner::Args&, std::string&) {
            return std::optional<ScriptStep>([&filled](ScriptRunner&) {
                ++filled;
                return StepResult::done();
            });
        });
    };
    EXPECT_EQ(runHeadless("ads fill\nframes 1\n", hooks), 0);
    EXPECT_EQ(filled, 1);
}

TEST_F(AppRunnerTest, StartHookChoosesTheFirstSceneAndUnknownScenesAreRefused) {
    auto hooks = demoHooks();
    // No --scene is given here, so the hook loads the first scene itself. It gets the number from
    // --start-scene through the options, and the script then confirms the scene by name.
    hooks.start = [](AppRunner& app, const AppOptions& options) {
        EXPECT_EQ(options.startScene, 4);
        app.engine().loadSceneNow("ClickDemo");
    };
    EXPECT_EQ(AppRunner(hooks).run({"--headless", "--start-scene", "4", "--script",
                                    writeScript("expect-scene \"ClickDemo\" 0\n")}),
              0);
    EXPECT_EQ(AppRunner(demoHooks()).run({"--headless", "--scene", "Nowhere"}), 2);
}

TEST(AppOptionsTest, ReadsEveryOptionAndRefusesBadOnes) {
    std::string error;
    // Covers both ways to give a value: joined with "=" and as the next argument.
    auto o = AppOptions::parse(
        {"--headless", "--fixed-dt=0.02", "--data-dir", "d", "--seed", "7", "--offline",
         "--start-scene", "3", "--script", "s.txt", "--log", "l.txt", "--scene", "EngineDemo"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless && o->offline);
    EXPECT_DOUBLE_EQ(*o->fixedDt, 0.02);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(*o->startScene, 3);
    EXPECT_EQ(o->scriptFile, "s.txt");
    EXPECT_EQ(o->logFile, "l.txt");
    EXPECT_EQ(o->scene, "EngineDemo");

    // Among these are an unknown option, values out of range or not a number, a missing value, a
    // value on a plain switch and a stray word. The last frame time, 0.00009 s, would already need
    // over 11,000 frames for one scripted second.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "fast"},
        {"--seed", "-1"},
        {"--seed"},
        {"--start-scene", "x"},
        {"--headless=yes"},
        {"extra"},
        // A frame time so small that a scripted second would take forever.
        {"--fixed-dt", "1e-9"},
        {"--fixed-dt", "1e-300"},
        {"--fixed-dt", "5e-324"},
        {"--fixed-dt", "0.00009"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(AppOptions::parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

// The built game binary, as CI and a developer run it.
TEST(GameBinaryTest, ExitCodesForVersionBadOptionsAndBadScripts) {
    // The environment variable wins over the path set at build time; with neither there is nothing
    // to run and the test is skipped.
    const char* binary = std::getenv("TT_BINARY");
    if (!binary && fs::exists(TT_TEST_BINARY)) binary = TT_TEST_BINARY;
    if (!binary) GTEST_SKIP() << "the game binary is not built";
    // Named by process, so that runs from other build folders at the same
    // time do not share the files.
    const std::string stem = "tt_bad_script_" + std::to_string(::getpid());
    const fs::path script = fs::temp_directory_path() / (stem + ".txt");
    std::ofstream(script) << "frames 1\n\ntap @Nothing extra\n";
    const fs::path err = fs::temp_directory_path() / (stem + ".err");
    auto run = [&](const std::string& args) {
        // Each run overwrites the error file, so its text has to be read before the next run.
        // std::system returns a wait status, from which WEXITSTATUS takes the exit code.
        const std::string cmd = std::string(binary) + " " + args + " >/dev/null 2>" + err.string();
        return WEXITSTATUS(std::system(cmd.c_str()));
    };
    EXPECT_EQ(run("--version"), 0);
    EXPECT_EQ(run("--no-such-option"), 2);
    EXPECT_EQ(run("--headless --scene EngineDemo --script " + script.string()), 2);
    std::ifstream in(err);
    std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("line 3"), std::string::npos) << message;

    // A script must be a regular file: a folder or an endless device is
    // refused at once with a reason, never played or read forever.
    for (const char* odd : {"/dev/zero", "/"}) {
        SCOPED_TRACE(odd);
        EXPECT_EQ(run(std::string("--headless --scene EngineDemo --script ") + odd), 2);
        std::ifstream again(err);
        const std::string why((std::istreambuf_iterator<char>(again)),
                              std::istreambuf_iterator<char>());
        EXPECT_NE(why.find("the script"), std::string::npos) << why;
    }
    fs::remove(script);
    fs::remove(err);
}

}  // namespace
}  // namespace engine
