/*
 * Plays the whole application from its command line, headless and with a fixed frame time,
 * following a small text script that waits, takes screenshots and checks the current scene. The
 * fixture gives each run a temporary directory for script, pictures and saved data. Afterwards the
 * tests judge the run by its exit code, by pixels in the screenshots and by the rows in the
 * analytics database.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/media/app/AppRunner.h"
#include "engine/media/render/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"
#include "scenes/GameScenes.h"
#include "services/ads/AdsSdk.h"
#include "services/analytics/AnalyticsService.h"
#include "shell/GameManager.h"
#include "shell/GameStart.h"
#include "shell/SceneTable.h"
#include "tests/services/AnalyticsRows.h"
#include "tests/support/PieceScene.h"

using namespace tidy;
namespace fs = std::filesystem;

namespace {

struct StartScene : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("tt_spine_start_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        GameManager::resetProcessState();
    }
    // The services are taken down before the directory goes, since the analytics database lies
    // inside it. Setting TT_KEEP_SHOTS leaves the pictures on disk for a look.
    void TearDown() override {
        AnalyticsService::install(nullptr);
        AdsSdk::install(nullptr);
        engine::Prefs::install(nullptr);
        engine::Platform::install(nullptr);
        if (!std::getenv("TT_KEEP_SHOTS")) fs::remove_all(dir);
    }
    int run(const std::string& script, int startScene) {
        const fs::path path = dir / "play.txt";
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the runner reads it.
        std::ofstream(path) << script;
        engine::AppRunner::Hooks hooks;
        hooks.registerScenes = [](engine::SceneRegistry& r) {
            registerSceneFiles(r);
            // Every name in the table gets a bare scene, so the target can load without its real
            // content.
            for (int n = 0; n < SceneTable::kCount; ++n) {
                r.add(std::string(SceneTable::name(n)), pieceSceneBuilder(kBareScene));
            }
        };
        hooks.prepare = GameStart::installServices;
        hooks.start = GameStart::start;
        return engine::AppRunner(std::move(hooks))
            .run({"--headless", "--fixed-dt", "0.0166667", "--offline", "--data-dir",
                  (dir / "data").string(), "--start-scene", std::to_string(startScene), "--script",
                  path.string()});
    }
};

TEST_F(StartScene, TheLoadingScreenFillsThenLoadsTheTargetAndReportsItsStart) {
    const std::string early = (dir / "early.png").string();
    const std::string late = (dir / "late.png").string();
    const int code =
        run("expect-scene LoadingScene 0\n"
            "wait 1\nshot " +
                early +
                "\n"
                "wait 1.5\nshot " +
                late +
                "\n"
                "expect-scene \"2. Selection Scene\" 3\n",
            1);
    ASSERT_EQ(code, 0);
    const auto a = engine::ImageCodec::load(early);
    const auto b = engine::ImageCodec::load(late);
    ASSERT_TRUE(a && b);
    // A point 44% along the bar: still empty after 1 s (30%), filled by 2.5 s (75%).
    const int x = 287 + static_cast<int>(706 * 0.44f), y = 330;  // the bar, 330 px down
    const engine::Color before = a->pixel(x, y), after = b->pixel(x, y);
    // Summing the differences of all three channels catches a change of colour in either
    // direction. The x above works out as 287 + 310 = 597.
    const float change =
        std::abs(before.r - after.r) + std::abs(before.g - after.g) + std::abs(before.b - after.b);
    EXPECT_GT(change, 0.3f) << "the bar has filled past that point";

    AnalyticsService::install(nullptr);  // finishes its writes
    const auto rows = readAnalyticsRows((dir / "data" / "analytics.sqlite").string());
    const AnalyticsRow start{1, "Loading", "LoadingStart", "Loading Scene"};
    EXPECT_NE(std::find(rows.begin(), rows.end(), start), rows.end());
}

TEST_F(StartScene, ANumberOutsideTheTableStartsAtTheMainMenu) {
    EXPECT_EQ(run("expect-scene \"1. Main Menu Scene\" 0\n", 40), 0);
}

}  // namespace
