// Progress the disk will not take (a full disk, a file held by another
// program), odd stored values, and the notice that tells a grown-up.
#include <filesystem>
#include <limits>

#include "economy/EconomyFixture.h"
#include "engine/media/app/PrefsFlusher.h"
#include "engine/store/SqliteFixture.h"
#include "shell/SavingNotice.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TinyDisk.h"

namespace {

using tidy::SavingNotice;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct UnsavedProgressTest : EconomyFixture {
    void SetUp() override {
        EconomyFixture::SetUp();
        engine.addModule(std::make_unique<engine::PrefsFlusher>());
    }
    // The game's store on a file; writes never wait for another program.
    void useFile(const std::string& file) {
        path = file;
        engine::Prefs::install(engine::PrefsStore::open(path, /*busyTimeoutMs=*/0));
    }
    void useFile() { useFile(dir.file("prefs.sqlite")); }
    // A file made as an earlier or broken program left it.
    void storeRows(const std::string& rows) {
        engine::Prefs::install(nullptr);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(dir.file("prefs.sqlite") + suffix);
        }
        SqliteFixture::create(dir.file("prefs.sqlite"),
                              "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
                              "INSERT INTO prefs VALUES " +
                                  rows);
        useFile();
    }
    std::string onDisk(const std::string& key) {
        return SqliteFixture(path)
            .text("SELECT value FROM prefs WHERE key = '" + key + "'")
            .value_or("(none)");
    }

    ScratchDir dir;
    std::string path;
};

TEST_F(UnsavedProgressTest, TheStarterCoinsNeverReplaceAStoredBalance) {
    for (const char* given : {"", ", ('StarterCoinGiven', 0)", ", ('StarterCoinGiven', 'yes')",
                              ", ('StarterCoinGiven', 4294967296)"}) {
        SCOPED_TRACE(given);
        storeRows(std::string("('CurrentCoinAmount', 500)") + given);
        load();
        EXPECT_EQ(counter(), "500");
        EXPECT_EQ(onDisk("CurrentCoinAmount"), "500");
    }
    // Only a store with no balance at all gets them.
    storeRows("('Other', 1)");
    load();
    EXPECT_EQ(counter(), std::to_string(EconomyFixture::kStarterCoins));
}

TEST_F(UnsavedProgressTest, OddBalancesShowTheirWholeValueAndNothingIsDestroyed) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"x'313530'", "150"},  // "150" written as a blob
        {"150.5", "150"},      // a real
        {"-50", "0"},          // a balance below 0
        {"9223372036854775807", "2147483647"},
        {"NULL", "0"},  // stored, but no number: no starter coins either
        {"'lots'", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        storeRows(std::string("('StarterCoinGiven', 1), ('CurrentCoinAmount', ") + c.stored + ")");
        load();
        EXPECT_EQ(counter(), c.shown);
    }

    // The first payout over the blob keeps a copy of the file as it was.
    storeRows("('CurrentCoinAmount', x'313530')");
    load();
    wallet().ShowOnDisplay(30, true);
    settle();
    EXPECT_EQ(counter(), "180");
    EXPECT_EQ(onDisk("CurrentCoinAmount"), "180");
    const std::string kept = engine::Prefs::store().keptCopy();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(SqliteFixture(kept).text("SELECT typeof(value) FROM prefs WHERE key = "
                                       "'CurrentCoinAmount'"),
              "blob");
}

TEST_F(UnsavedProgressTest, AtTheLimitTheCounterSaysWhatWasAddedAndFitsOnOneLine) {
    loadWithBalance(100);
    const int fullSize = object("CoinTextObject").getComponent<engine::Text>()->fontSize();
    loadWithBalance(kMax - 10);
    wallet().ShowOnDisplay(30, true);
    stepFor(2.5);  // the coins have flown and the text is rising
    EXPECT_EQ(risingText().text(), "+ 10");
    settle();
    EXPECT_EQ(counter(), "2147483647");
    engine::Text& digits = *object("CoinTextObject").getComponent<engine::Text>();
    EXPECT_FALSE(digits.wrap());
    if (digits.preferredSize().x > 0) {  // a font to measure with
        EXPECT_LT(digits.fontSize(), fullSize);
        EXPECT_LE(digits.preferredSize().x, 160);
    }
}

TEST_F(UnsavedProgressTest, ACoinShownIsACoinKeptWhenTheFileIsHeldByAnotherProgram) {
    useFile();
    loadWithBalance(130);
    SqliteFixture other(path);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);

    wallet().ShowOnDisplay(570, true);
    settle();
    EXPECT_EQ(counter(), "700");
    EXPECT_EQ(onDisk("CurrentCoinAmount"), "130");
    // The next scene (or a replay) starts from what the child was shown.
    load();
    EXPECT_EQ(counter(), "700");

    // A short while after the file is free again, it agrees.
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    stepFor(engine::PrefsFlusher::kLongestRetry + 0.1);
    EXPECT_EQ(onDisk("CurrentCoinAmount"), "700");
    EXPECT_FALSE(engine::Prefs::store().hasPending());
}

TEST_F(UnsavedProgressTest, APurchaseThatCannotBeStoredSaysSoInItsPopup) {
    useFile();
    loadWithBalance(200);
    SqliteFixture other(path);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    tap("EconomyTestStarLock");
    tap("UnlockButton");

    ASSERT_NE(find("UnlockPopUp"), nullptr);
    EXPECT_EQ(object("UnlockText").getComponent<engine::Text>()->text(),
              tidy::ItemUnlockingScript::kNotSavedText);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(button("StarToy").interactable());
    settle();
    EXPECT_EQ(counter(), "200");

    // Once the file is free, the same button buys it.
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    tap("UnlockButton");
    EXPECT_EQ(find("UnlockPopUp"), nullptr);
    EXPECT_EQ(onDisk("EconomyTestStarLock"), "1");
    EXPECT_EQ(onDisk("CurrentCoinAmount"), std::to_string(200 - EconomyFixture::kCheapPrice));
}

TEST_F(UnsavedProgressTest, AGrownUpIsToldOnceAndPlayGoesOn) {
    useFile();
    loadWithBalance(130);
    SavingNotice& notice = SavingNotice::install(engine.scene());
    stepFor(0.5);
    EXPECT_FALSE(notice.told());

    SqliteFixture other(path);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    wallet().ShowOnDisplay(30, true);
    engine.step(kFrame);
    EXPECT_TRUE(notice.showing());
    ASSERT_NE(find("SavingNotice"), nullptr);
    // It takes no touch: the button under the HUD still works once free.
    settle();
    EXPECT_TRUE(button("EarnButton").interactable());

    // It stays across scenes for its few seconds, then goes for good.
    load();
    stepFor(SavingNotice::kShowSeconds);
    EXPECT_FALSE(notice.showing());
    EXPECT_EQ(find("SavingNotice"), nullptr);
    wallet().ShowOnDisplay(30, true);
    stepFor(1);
    EXPECT_FALSE(notice.showing());
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
}

TEST_F(UnsavedProgressTest, NoStoreAtAllIsToldAtTheStart) {
    engine::Prefs::install(engine::PrefsStore::inMemory());
    SavingNotice& notice = SavingNotice::install(engine.scene());
    engine.step(kFrame);
    EXPECT_TRUE(notice.showing());
    EXPECT_NE(SavingNotice::trouble().find("save file"), std::string::npos);
}

TEST_F(UnsavedProgressTest, AWinOnAFullDiskIsKeptAndWrittenOnceThereIsRoom) {
    TinyDisk disk(128 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    useFile(disk.file("prefs.sqlite"));
    engine::Prefs::install(engine::PrefsStore::open(path));
    loadWithBalance(100);
    disk.fill();
    // Enough payouts that the -wal needs pages the disk does not have.
    for (int i = 0; i < 20; ++i)
        engine::Prefs::store().setIntDeferred("Noise" + std::to_string(i), i);
    wallet().ShowOnDisplay(30, true);  // Take
    settle();
    EXPECT_EQ(counter(), "130");
    load();  // Play again
    EXPECT_EQ(counter(), "130");

    disk.makeRoom();
    load();  // leaving a scene is a chance to write
    EXPECT_EQ(onDisk("CurrentCoinAmount"), "130");
    // And a clean exit with a full disk that then frees up loses nothing.
    disk.fill();
    wallet().ShowOnDisplay(30, true);
    settle();
    disk.makeRoom();
    engine::Prefs::install(nullptr);
    EXPECT_EQ(onDisk("CurrentCoinAmount"), "160");
}

}  // namespace
