/*
 * Sends reports and looks at what arrives, first in a service that keeps events in memory and then
 * in one that stores them in a SQLite file. AnalyticsReporter and ReportEvents send to whatever
 * AnalyticsService::install was last given, so a service must be installed before they are used.
 * Most of the file tests skip that and call customEvent and flush on a service of their own.
 * Storing may go on after flush returns, so waitIdle comes before the rows or the dropped count
 * are read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "engine/core/Engine.h"
#include "services/analytics/AnalyticsReporter.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "services/analytics/ReportEvents.h"
#include "services/analytics/SqliteAnalyticsService.h"
#include "tests/services/AnalyticsRows.h"
#include "tests/services/LogRecorder.h"

using namespace tidy;

namespace {

struct Reporting : ::testing::Test {
    // Not owned: the installed service belongs to AnalyticsService, and this pointer is good only
    // until TearDown installs nullptr.
    MemoryAnalyticsService* service = nullptr;
    LogRecorder log;
    void SetUp() override {
        auto s = std::make_unique<MemoryAnalyticsService>();
        // Taken before the move, which leaves s empty.
        service = s.get();
        AnalyticsService::install(std::move(s));
    }
    void TearDown() override { AnalyticsService::install(nullptr); }
};

// One call and the event it must produce: the scene gives the event's name, the kind of event
// gives the parameter's key, and the text gives its value.
struct WireCase {
    const char* what;
    std::function<void()> call;
    const char* name;
    const char* key;
    const char* value;
    // Whether the call also writes the startup line to the log; of the cases below, only the
    // two-argument form does not.
    bool logsStartup;
};

TEST_F(Reporting, EachCallSendsOneEventInItsWireFormAndFlushesIt) {
    const WireCase cases[] = {
        {"two-argument form",
         [] {
             AnalyticsReporter::EventReport(analyticsScenes::MainMenu,
                                            analyticsGameEvents::PlayButtonClicked);
         },
         "MainMenu", "PlayButtonClicked", "None", false},
        {"advert event",
         [] {
             AnalyticsReporter::EventReportAds(analyticsScenes::Loading,
                                               analyticsAdsEvents::Interstitial,
                                               "Interstitial Ad Shown");
         },
         "Loading", "Interstitial", "Interstitial Ad Shown", true},
        {"leading space kept",
         [] {
             AnalyticsReporter::EventReportAds(analyticsScenes::GamePlay,
                                               analyticsAdsEvents::RewardGiven, " Rewarded Given");
         },
         "GamePlay", "RewardGiven", " Rewarded Given", true},
        {"empty text sent empty",
         [] {
             AnalyticsReporter::EventReport(analyticsScenes::MiniGame,
                                            analyticsGameEvents::LevelFailed, "");
         },
         "MiniGame", "LevelFailed", "", true},
        {"last game kind",
         [] {
             AnalyticsReporter::EventReport(analyticsScenes::LevelsSelection,
                                            analyticsGameEvents::CharacterRewardedByTimer, "x");
         },
         "LevelsSelection", "CharacterRewardedByTimer", "x", true},
        {"story scene loaded",
         [] {
             AnalyticsReporter::EventReport(analyticsScenes::GamePlay,
                                            analyticsGameEvents::GameScene, "4. Hotel Lobby Scene");
         },
         "GamePlay", "GameScene", "4. Hotel Lobby Scene", true},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing both recorders lets every case expect exactly one event. The flush count is
        // expected to be 1 each time as well, so clear has to reset it along with the events.
        service->clear();
        log.clear();
        c.call();
        ASSERT_EQ(service->events().size(), 1u);
        const auto& e = service->events().front();
        EXPECT_EQ(e.name, c.name);
        // Compares the whole parameter list, so an extra pair would fail too. A call without text
        // sends "None", while an empty text stays empty and is not turned into "None".
        EXPECT_EQ(e.parameters, (AnalyticsService::Parameters{{c.key, c.value}}));
        EXPECT_TRUE(e.flushed);
        EXPECT_EQ(service->flushCount(), 1);
        EXPECT_EQ(log.count("Initialize on Startup"), c.logsStartup ? 1 : 0);
        // Counts all lines, so a call that logs anything besides the startup line fails.
        EXPECT_EQ(log.lines.size(), c.logsStartup ? 1u : 0u);
    }
}

TEST_F(Reporting, TheStartupLineFollowsTheServiceSetting) {
    service->setInitializeOnStartup(false);
    AnalyticsReporter::EventReport(analyticsScenes::Loading, analyticsGameEvents::LoadingStart,
                                   "Loading Scene");
    EXPECT_EQ(log.count("Not Initialize on Startup"), 1);
    // This text is also the tail of the line counted above, so the zero holds only because count
    // does not match a text found in the middle of a line.
    EXPECT_EQ(log.count("Initialize on Startup"), 0);
}

TEST_F(Reporting, EnumNamesMatchTheDeclaredValues) {
    // The numbers are pinned here, so inserting or reordering an enum entry ahead of one of these
    // shows up as a failure.
    EXPECT_EQ(static_cast<int>(analyticsScenes::Loading), 4);
    EXPECT_EQ(static_cast<int>(analyticsGameEvents::LoadingStart), 5);
    EXPECT_EQ(static_cast<int>(analyticsGameEvents::CharacterRewardedByTimer), 23);
    EXPECT_EQ(static_cast<int>(analyticsAdsEvents::RewardedAdFailed), 4);
    // A value that no entry has must still give a printable name.
    EXPECT_EQ(toString(static_cast<analyticsScenes>(9)), "Unknown");
}

TEST_F(Reporting, LevelNumbersAreSentInDecimalAndRemembered) {
    engine::Engine engine;
    auto& events = engine.scene().create("Level").addComponent<ReportEvents>();
    // The only call here that is given a number. The pause and quit reports below take none, so
    // the -3 they send has to come from what this call stored. A negative number also shows that
    // the sign is kept.
    events.LevelClicked(-3);
    events.PauseClicked();
    events.GameQuited();
    ASSERT_EQ(service->events().size(), 3u);
    EXPECT_TRUE(service->has("LevelsSelection", "LevelsSelected", "-3"));
    EXPECT_TRUE(service->has("GamePlay", "PauseClicked", "-3"));
    EXPECT_TRUE(service->has("GamePlay", "QuitedGame", "-3"));
    EXPECT_EQ(service->flushCount(), 3);

    events.PlayClicked();
    // The play report sends "None" even though a level is remembered by now.
    EXPECT_TRUE(service->has("MainMenu", "PlayButtonClicked", "None"));
}

// Gives each test a folder of its own and removes it afterwards. No service is installed here; a
// test makes the one it needs.
struct AnalyticsFile : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The name joins the seed and the test's name, so tests of one run do not share a folder.
        // A later run with the same seed gets the same name, which is why leftovers are removed
        // first.
        dir = std::filesystem::temp_directory_path() /
              ("tt-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The service is let go before its folder is deleted, so that nothing is still writing
        // there.
        AnalyticsService::install(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string file() const { return (dir / SqliteAnalyticsService::kFileName).string(); }
};

TEST_F(AnalyticsFile, ReportsAreStoredInOrderAndEachRunIsNumbered) {
    // Each pass stands for one run of the game: a new service is opened on the same file and let
    // go at the end.
    for (int run = 1; run <= 2; ++run) {
        auto service = std::make_unique<SqliteAnalyticsService>(file());
        auto* raw = service.get();
        AnalyticsService::install(std::move(service));
        AnalyticsReporter::EventReport(analyticsScenes::Loading, analyticsGameEvents::LoadingStart,
                                       "Loading Scene");
        AnalyticsReporter::EventReportAds(
            analyticsScenes::Loading, analyticsAdsEvents::Interstitial, "Interstitial Ad Shown");
        // Waits for both reports to be stored before the service is taken away.
        raw->waitIdle();
        AnalyticsService::install(nullptr);
    }
    // The first column is the run. The second service finds the rows of the first in the file and
    // must number its own 2, leaving the earlier ones as they were.
    const std::vector<AnalyticsRow> expected = {
        {1, "Loading", "LoadingStart", "Loading Scene"},
        {1, "Loading", "Interstitial", "Interstitial Ad Shown"},
        {2, "Loading", "LoadingStart", "Loading Scene"},
        {2, "Loading", "Interstitial", "Interstitial Ad Shown"},
    };
    EXPECT_EQ(readAnalyticsRows(file()), expected);
}

TEST_F(AnalyticsFile, AnEventIsOnDiskOnceFlushedWithoutClosingTheService) {
    SqliteAnalyticsService service(file());
    service.customEvent("MainMenu", {{"RateUs", "RateUs Button Clicked"}});
    service.waitIdle();
    // The wait before this matters: without it, an empty file could just mean that the storing had
    // not got that far.
    EXPECT_TRUE(readAnalyticsRows(file()).empty()) << "not flushed yet";
    service.flush();
    service.waitIdle();
    EXPECT_EQ(readAnalyticsRows(file()).size(), 1u);
}

TEST_F(AnalyticsFile, ADamagedFileIsSetAsideAndAFreshOneStarted) {
    {
        std::ofstream junk(file(), std::ios::binary);
        // Plain words lack the header a SQLite file begins with, so the file cannot be opened as a
        // database.
        junk << "this is not a database, just some words that fill a page or two";
    }
    LogRecorder log;
    SqliteAnalyticsService service(file());
    service.customEvent("Loading", {{"Banner", "Banner Ad Shown"}});
    service.flush();
    service.waitIdle();
    EXPECT_EQ(readAnalyticsRows(file()).size(), 1u);
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // The comparison adds 1 for each file name holding ".broken-", so the damaged file must
        // have been kept under a new name exactly once.
        setAside += entry.path().filename().string().find(".broken-") != std::string::npos;
    }
    EXPECT_EQ(setAside, 1);
}

TEST_F(AnalyticsFile, AFileThatIsALinkIsNeverWrittenThrough) {
    const std::string target = (dir / "elsewhere").string();
    std::ofstream(target) << "someone else's file";
    // The link stands exactly where the service expects its own file, so writing through it would
    // change the target.
    std::filesystem::create_symlink(target, file());
    LogRecorder log;
    SqliteAnalyticsService service(file());
    service.customEvent("Loading", {{"Banner", "Banner Ad Shown"}});
    service.flush();
    service.waitIdle();
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's file");
    // is_symlink looks at the path itself and does not follow it. The link must have given way to
    // a real file, which then holds the event.
    EXPECT_FALSE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(readAnalyticsRows(file()).size(), 1u);
}

TEST_F(AnalyticsFile, AFileThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    // A folder where the file should be: nothing can open it.
    std::filesystem::create_directories(file());
    LogRecorder log;
    SqliteAnalyticsService service(file());
    // Every event is flushed by itself, so three separate attempts fail and the dropped count must
    // reach 3. None of the calls may throw or stop the test.
    for (int i = 0; i < 3; ++i) {
        service.customEvent("GamePlay", {{"GameScene", "x"}});
        service.flush();
    }
    service.waitIdle();
    EXPECT_EQ(service.dropped(), 3u);
    EXPECT_TRUE(log.hasError("analytics"));
}

TEST_F(AnalyticsFile, ALockedFileDropsTheBatchAndLaterBatchesStillArrive) {
    SqliteAnalyticsService service(file(), {true, 10});
    // Stored before the lock is taken, so the file already exists as a database and holds one row.
    service.customEvent("MainMenu", {{"FirstTimePlay", "First Time And New User"}});
    service.flush();
    service.waitIdle();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection keeps the service from writing until it is
    // ended.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogRecorder log;
    service.customEvent("GamePlay", {{"GameScene", "lost"}});
    service.flush();
    service.waitIdle();
    EXPECT_EQ(service.dropped(), 1u);
    EXPECT_TRUE(log.hasError("not stored"));
    // Ends the lock without changing the file. It has to come before the next flush, or that batch
    // would be dropped as well.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    service.customEvent("GamePlay", {{"GameScene", "kept"}});
    service.flush();
    service.waitIdle();
    const auto rows = readAnalyticsRows(file());
    // The rows are the one stored before the lock and the one after it. The event marked "lost" is
    // not tried again once the file is free.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.back().value, "kept");
}

}  // namespace
