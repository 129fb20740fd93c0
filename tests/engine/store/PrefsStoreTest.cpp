/*
 * Runs PrefsStore on real SQLite files in a scratch folder and judges it by its getters, by what a
 * second connection or a later open finds on disk, and by what it logged. Damaged, foreign or
 * locked files are prepared with SqliteFixture, ScratchDir or plain file calls, and the store must
 * then refuse a change whole, set the file aside, hold the change as pending or carry on in
 * memory. The usual order is open, change, store.reset(), open again, because the reset closes the
 * first store and the second open has to get its answers from the file.
 */
#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/SqliteFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::PrefsStore;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and its
// own log. Tests that loop over cases make a further ScratchDir per case.
class PrefsStoreTest : public ::testing::Test {
protected:
    std::string path() const { return dir.file("prefs.sqlite"); }

    // Returns bare file names, not paths, and a set-aside -wal or -shm counts as an entry of its
    // own. Directory order is unspecified, so a caller that picks by index must sort first.
    std::vector<std::string> setAsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".broken-") != std::string::npos) names.push_back(name);
        }
        return names;
    }

    ScratchDir dir;
    LogCapture log;
};

TEST_F(PrefsStoreTest, EntriesSurviveReopening) {
    // Keys are outside input: quotes and SQL must be stored as plain text.
    const std::vector<std::pair<std::string, int>> entries{
        {"CurrentCoinAmount", 250},
        {"lock'); DROP TABLE prefs;--", -7},
        {"", 1},
        {"min", INT32_MIN},
        {"max", INT32_MAX},
        {"Bär \xF0\x9F\x90\xBB", 3},
    };
    {
        auto store = PrefsStore::open(path());
        ASSERT_TRUE(store->isPersistent());
        // A key that was not set reads as 0 or as the caller's fallback, and asking for it does
        // not create it.
        EXPECT_EQ(store->getInt("CurrentCoinAmount"), 0);
        EXPECT_EQ(store->getInt("CurrentCoinAmount", 42), 42);
        EXPECT_FALSE(store->hasKey("CurrentCoinAmount"));
        for (const auto& [key, value] : entries) EXPECT_TRUE(store->setInt(key, value));
        EXPECT_TRUE(store->setInt("CurrentCoinAmount", 300));  // overwrite
        EXPECT_TRUE(store->setInt("gone", 5));
        EXPECT_TRUE(store->deleteKey("gone"));
        EXPECT_TRUE(store->deleteKey("never-set"));
        EXPECT_FALSE(store->hasKey("gone"));
    }
    auto store = PrefsStore::open(path());
    // Six entries went in, one was overwritten in place and "gone" was added and deleted, so the
    // count is still six. A leftover row from either deletion would show here.
    EXPECT_EQ(store->size(), entries.size());
    EXPECT_EQ(store->getInt("CurrentCoinAmount"), 300);
    for (const auto& [key, value] : entries) {
        // Its value in the list, 250, was overwritten with 300 and is checked above.
        if (key == "CurrentCoinAmount") continue;
        EXPECT_TRUE(store->hasKey(key)) << key;
        // The fallback 99 is none of the listed values, so a lost key cannot pass as a stored one.
        EXPECT_EQ(store->getInt(key, 99), value) << key;
    }
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrefsStoreTest, FileIsAPlainTableAnotherProcessCanRead) {
    auto store = PrefsStore::open(path());
    store->setInt("CurrentCoinAmount", 120);

    // Read while the game still has it open, as the sqlite3 tool would.
    SqliteFixture db(path());
    EXPECT_EQ(db.text("SELECT value FROM prefs WHERE key = 'CurrentCoinAmount'"), "120");
    // WAL mode is recorded in the database file, so a fresh connection reports it too. It is also
    // what lets this reader work beside the open store.
    EXPECT_EQ(db.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(db.text("SELECT typeof(value) FROM prefs"), "integer");
}

TEST_F(PrefsStoreTest, CommitAppliesSetsAndDeletesTogether) {
    auto store = PrefsStore::open(path());
    store->setInt("Coins", 10);
    store->setInt("Lock_Hat", 0);

    // Changes apply in list order and nullopt deletes the key: Coins goes to 4 and then to 5, so 5
    // is what stays.
    EXPECT_TRUE(store->commit({{"Coins", 4},
                               {"Lock_Hat", std::nullopt},
                               {"Lock_Bag", 1},
                               {"Coins", 5}}));  // later changes win
    // An empty batch counts as success, so callers need not test for one.
    EXPECT_TRUE(store->commit({}));
    EXPECT_EQ(store->getInt("Coins"), 5);
    EXPECT_FALSE(store->hasKey("Lock_Hat"));

    // Reset first: assigning straight from open() would open the second store while the first one
    // still had the file.
    store.reset();
    store = PrefsStore::open(path());
    EXPECT_EQ(store->getInt("Coins"), 5);
    EXPECT_EQ(store->getInt("Lock_Bag"), 1);
    EXPECT_FALSE(store->hasKey("Lock_Hat"));
}

TEST_F(PrefsStoreTest, WritesBlockedByAnotherProcessChangeNothing) {
    // With no busy timeout a locked file refuses the write at once instead of making the test
    // wait.
    auto store = PrefsStore::open(path(), /*busyTimeoutMs=*/0);
    store->setInt("Coins", 10);

    SqliteFixture other(path());
    // BEGIN IMMEDIATE takes SQLite's single write lock without changing a row, so each write of
    // the store fails until the ROLLBACK.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_FALSE(store->setInt("Coins", 11));
    EXPECT_FALSE(store->deleteKey("Coins"));
    EXPECT_FALSE(store->commit({{"Coins", 12}, {"New", 1}}));
    // A refused write must not reach memory either. Had the batch been applied in part, Coins
    // would read 12 or New would exist.
    EXPECT_EQ(store->getInt("Coins"), 10);
    EXPECT_FALSE(store->hasKey("New"));
    EXPECT_TRUE(log.mentions("none of them was made"));
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);

    // Once the file is free again the store carries on, and disk agrees with memory.
    EXPECT_TRUE(store->setInt("Coins", 13));
    store.reset();
    EXPECT_EQ(PrefsStore::open(path())->getInt("Coins"), 13);
}

TEST_F(PrefsStoreTest, UnusableFilesAreSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        // Puts the unusable file at the given path before the store first opens it.
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Case> cases{
        {"garbage", [](const std::string& p) { ScratchDir::write(p, std::string(3000, '\x5a')); }},
        {"wrong columns",
         [](const std::string& p) { SqliteFixture::create(p, "CREATE TABLE prefs (a, b)"); }},
        {"text values",
         [](const std::string& p) {
             // The column names are right here and only the declared type of value differs, so
             // checking names alone would let this file through.
             SqliteFixture::create(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT)");
         }},
        {"other tables only",
         [](const std::string& p) { SqliteFixture::create(p, "CREATE TABLE scores (x)"); }},
        {"prefs is a view",
         [](const std::string& p) {
             // A view can offer the right columns and still not take an INSERT, so being able to
             // read prefs is not enough.
             SqliteFixture::create(p, "CREATE VIEW prefs AS SELECT 'k' AS key, 1 AS value");
         }},
        {"truncated",
         [](const std::string& p) {
             SqliteFixture::create(p,
                                   "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                   "FROM n WHERE i < 2000) "
                                   "INSERT INTO prefs SELECT 'key' || i, i FROM n");
             const std::string bytes = ScratchDir::read(p);
             // The first half keeps a valid SQLite header while later pages are gone, so the file
             // still looks like a database at its start. The 2000 rows make it long enough to lose
             // whole pages.
             ScratchDir::write(p, bytes.substr(0, bytes.size() / 2));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the count of set-aside files below at exactly one.
        ScratchDir caseDir;
        const std::string file = caseDir.file("prefs.sqlite");
        c.make(file);
        const std::string original = ScratchDir::read(file);
        // The log is shared by all cases, so the errors of the previous one are dropped first.
        log.errors.clear();

        auto store = PrefsStore::open(file);
        ASSERT_TRUE(store->isPersistent());
        EXPECT_EQ(store->size(), 0u);
        EXPECT_TRUE(log.mentions("aside"));

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(caseDir.path())) {
            if (entry.path().filename().string().find(".broken-") != std::string::npos) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // Setting aside must keep the old file byte for byte, so that its owner can still recover
        // something from it.
        EXPECT_EQ(ScratchDir::read(aside.front().string()), original);

        EXPECT_TRUE(store->setInt("Coins", 9));
        store.reset();
        EXPECT_EQ(PrefsStore::open(file)->getInt("Coins"), 9);
    }
}

TEST_F(PrefsStoreTest, SetAsideFileKeepsTheRowsOnlyItsWalHeld) {
    // Another program's database, copied as a crash would leave it: some of
    // its rows are still only in the -wal file.
    const std::string source = dir.file("other.sqlite");
    {
        SqliteFixture other(source);
        // Turning automatic checkpoints off keeps the new rows in the -wal instead of letting
        // SQLite move them into the main file.
        ASSERT_EQ(other.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                             "CREATE TABLE scores (x); INSERT INTO scores VALUES (1), (2), (3)"),
                  SQLITE_OK);
        // Copy while the other connection is still open: closing the last one would checkpoint the
        // rows into the main file and delete the -wal. The -shm is left out because SQLite can
        // rebuild it from the -wal.
        fs::copy_file(source, path());
        fs::copy_file(source + "-wal", path() + "-wal");
    }
    auto store = PrefsStore::open(path());
    ASSERT_TRUE(store->isPersistent());
    EXPECT_EQ(store->size(), 0u);

    auto aside = setAsideFiles();
    // A name sorts before longer names that begin with it, so a main file comes ahead of
    // companions that add -wal or -shm to its name.
    std::sort(aside.begin(), aside.end());
    ASSERT_FALSE(aside.empty());
    // The count reaches 3 only if the rows from the -wal came along. SQLite looks for them in a
    // file named like the database plus "-wal", so renaming the main file alone would lose them.
    EXPECT_EQ(SqliteFixture(dir.file(aside[0])).text("SELECT count(*) FROM scores"), "3");

    // Another damaged file within the same second gets a name of its own.
    store.reset();
    // fs::remove just returns false for a file that does not exist, so it does not matter which
    // companions the closed store left.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path() + suffix);
    ScratchDir::write(path(), std::string(8192, 'z'));
    PrefsStore::open(path());
    const auto again = setAsideFiles();
    // Companions are skipped, so this counts databases: the one from the first open and the one
    // from just now. A reused name would have left one.
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](const std::string& name) {
                                return name.find("-wal") == std::string::npos &&
                                       name.find("-shm") == std::string::npos;
                            }),
              2);
}

TEST_F(PrefsStoreTest, OddValuesReadAsTheirWholeNumberAndAreKeptBeforeBeingOverwritten) {
    SqliteFixture::create(path(),
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
                          "INSERT INTO prefs VALUES ('good', 7), ('big', 4294967297),"
                          " ('huge', 9223372036854775807), ('low', -2147483649),"
                          " ('text', x'203135302e3520'), ('half', 150.5), ('blob', x'313530'),"
                          " ('word', 'abc'), ('none', NULL), ('junk', x'00ff'), (x'00ff', 3)");
    struct Case {
        const char* key;
        std::optional<int> reads;  // nullopt: holds no number
    };
    // Numbers outside the int range are clamped, not wrapped: 4294967297 is 2^32 + 1 and would
    // wrap to 1, but must read as INT32_MAX. Fractions are cut off, so 150.5 reads as 150.
    const Case cases[] = {
        {"big", INT32_MAX}, {"huge", INT32_MAX}, {"low", INT32_MIN}, {"text", 150}, {"half", 150},
        {"blob", 150},      {"word", {}},        {"none", {}},       {"junk", {}},
    };
    auto store = PrefsStore::open(path());
    ASSERT_TRUE(store->isPersistent());
    // Odd rows in a table of the right shape do not condemn the file, not even the row whose key
    // is a blob.
    EXPECT_TRUE(setAsideFiles().empty());
    EXPECT_EQ(store->getInt("good"), 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // For "word", "none" and "junk" hasKey is false while hasEntry below is true, which lets a
        // caller tell an unreadable value from an absent one.
        EXPECT_EQ(store->hasKey(c.key), c.reads.has_value());
        if (c.reads) {
            EXPECT_EQ(store->getInt(c.key), *c.reads);
        }
        EXPECT_TRUE(store->hasEntry(c.key));  // stored, even if no number
        EXPECT_TRUE(log.mentions(std::string("'") + c.key + "'"));
    }
    EXPECT_FALSE(store->hasEntry("absent"));

    // SQLite itself turns numeric text in an INTEGER column into a number; only
    // a blob (or text that is no number) keeps its bytes, here " 150.5 ".
    // Writing over an exact value keeps nothing; the first write over an
    // odd one copies the whole file aside first, once.
    EXPECT_TRUE(store->setInt("good", 8));
    EXPECT_TRUE(store->keptCopy().empty());
    EXPECT_TRUE(store->setInt("blob", 30));
    const std::string kept = store->keptCopy();
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(store->setInt("word", 1));
    // The second odd value overwritten makes no new copy, as the first copy already holds it.
    EXPECT_EQ(store->keptCopy(), kept);
    {
        SqliteFixture copy(kept);
        EXPECT_EQ(copy.text("SELECT typeof(value) || ':' || CAST(value AS TEXT) FROM prefs "
                            "WHERE key = 'blob'"),
                  "blob:150");
        EXPECT_EQ(copy.text("SELECT value FROM prefs WHERE key = 'word'"), "abc");
        // The copy has 8, not 7, because it was made at the write to "blob", after "good" had
        // changed.
        EXPECT_EQ(copy.text("SELECT value FROM prefs WHERE key = 'good'"), "8");
    }
    store.reset();
    store = PrefsStore::open(path());
    EXPECT_EQ(store->getInt("blob"), 30);
    EXPECT_EQ(store->getInt("word"), 1);
}

TEST_F(PrefsStoreTest, ACompanionFileInTheWayNeverSetsAHealthyStoreAside) {
    struct Case {
        const char* name;
        const char* suffix;
        bool link;  // else a folder
    };
    const Case cases[] = {
        {"-wal is a folder", "-wal", false},
        {"-wal is a link", "-wal", true},
        {"-shm is a link", "-shm", true},
        {"-shm is a folder", "-shm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir caseDir;
        const std::string file = caseDir.file("prefs.sqlite");
        const std::string elsewhere = caseDir.file("elsewhere");
        ScratchDir::write(elsewhere, "not ours");
        // The temporary store closes at the end of this statement, and a clean close removes
        // SQLite's companion files. That frees the name for the link or folder made next.
        PrefsStore::open(file)->setInt("CurrentCoinAmount", 500);
        if (c.link) {
            fs::create_symlink(elsewhere, file + c.suffix);
        } else {
            fs::create_directory(file + c.suffix);
        }

        auto store = PrefsStore::open(file);
        EXPECT_EQ(store->saving(), PrefsStore::Saving::ToFile);
        EXPECT_EQ(store->getInt("CurrentCoinAmount"), 500);
        EXPECT_TRUE(store->setInt("CurrentCoinAmount", 530));
        store.reset();
        EXPECT_EQ(PrefsStore::open(file)->getInt("CurrentCoinAmount"), 530);
        // Following the link would have overwritten this file with SQLite's own data.
        EXPECT_EQ(ScratchDir::read(elsewhere), "not ours");
        for (const auto& entry : fs::directory_iterator(caseDir.path())) {
            EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(PrefsStoreTest, AStoreThatIsALinkIsNeverWrittenThrough) {
    const std::string target = dir.file("someone-elses.sqlite");
    SqliteFixture::create(target,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
                          "INSERT INTO prefs VALUES ('CurrentCoinAmount', 5)");
    const std::string before = ScratchDir::read(target);
    fs::create_symlink(target, path());

    auto store = PrefsStore::open(path());
    EXPECT_TRUE(store->setInt("CurrentCoinAmount", 999));
    store.reset();
    EXPECT_EQ(ScratchDir::read(target), before);
    // The link has given way to a regular file, which is where the 999 went.
    EXPECT_FALSE(fs::is_symlink(path()));
    EXPECT_EQ(PrefsStore::open(path())->getInt("CurrentCoinAmount"), 999);
    EXPECT_EQ(setAsideFiles().size(), 1u);  // the link itself, renamed
}

TEST_F(PrefsStoreTest, DeferredWritesStayReadableAndLandAtTheNextChance) {
    auto store = PrefsStore::open(path(), /*busyTimeoutMs=*/0);
    ASSERT_TRUE(store->setInt("CurrentCoinAmount", 130));
    SqliteFixture other(path());
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);

    // Refused by the file, but what the game reads is the new balance.
    EXPECT_FALSE(store->setIntDeferred("CurrentCoinAmount", 700));
    // A second deferred write to the same key replaces the pending value, so 730 is what lands
    // later, not 700.
    EXPECT_FALSE(store->setIntDeferred("CurrentCoinAmount", 730));
    EXPECT_TRUE(store->hasPending());
    EXPECT_EQ(store->getInt("CurrentCoinAmount"), 730);
    // A failed flush keeps what is pending, so it can be tried again.
    EXPECT_FALSE(store->flush());
    // Read through the connection that holds the lock: the file still has the old balance while
    // the store already answers 730.
    EXPECT_EQ(other.text("SELECT value FROM prefs"), "130");

    // The next change that gets through takes the pending one along.
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    EXPECT_TRUE(store->setInt("Lock_Hat", 1));
    EXPECT_FALSE(store->hasPending());
    EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'CurrentCoinAmount'"), "730");

    // Refused again, then the store's end (quitting) is its last chance.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    EXPECT_FALSE(store->setIntDeferred("CurrentCoinAmount", 760));
    // The lock has to go before the reset, or the last attempt to write would be refused as well.
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    store.reset();
    EXPECT_EQ(PrefsStore::open(path())->getInt("CurrentCoinAmount"), 760);
}

TEST_F(PrefsStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    // A regular file where the folder should be stops even root.
    ScratchDir::write(dir.file("blocker"), "x");
    auto store = PrefsStore::open(dir.file("blocker") + "/prefs.sqlite");
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log.mentions("in memory"));
    // Writes report success in memory too, so their result does not tell whether anything will
    // outlast the process; isPersistent() does.
    EXPECT_TRUE(store->setInt("Coins", 3));
    EXPECT_EQ(store->getInt("Coins"), 3);
    EXPECT_TRUE(store->commit({{"Coins", std::nullopt}}));
    EXPECT_FALSE(store->hasKey("Coins"));
    EXPECT_EQ(ScratchDir::read(dir.file("blocker")), "x");
}

TEST_F(PrefsStoreTest, CreatesMissingFolders) {
    const std::string nested = dir.file("a/b/prefs.sqlite");
    // The temporary store is gone after this statement, so the next line reads the value back from
    // disk.
    EXPECT_TRUE(PrefsStore::open(nested)->setInt("k", 1));
    EXPECT_EQ(PrefsStore::open(nested)->getInt("k"), 1);
}

}  // namespace
