// A real tiny disk that fills up or turns read-only under the store.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/PrefsStore.h"
#include "engine/store/SqliteFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TinyDisk.h"

namespace {

using engine::PrefsStore;

TEST(PrefsFullDiskTest, ABalanceRefusedByAFullDiskIsWrittenOnceThereIsRoom) {
    TinyDisk disk(128 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    LogCapture log;
    const std::string path = disk.file("prefs.sqlite");
    auto store = PrefsStore::open(path);
    ASSERT_TRUE(store->setInt("CurrentCoinAmount", 130));

    disk.fill();
    // Enough changes to need new pages of the -wal, which a full disk refuses.
    int refused = 0;
    std::int32_t balance = 130;
    for (int i = 0; i < 40; ++i) {
        balance += 30;
        if (!store->setIntDeferred("CurrentCoinAmount", balance)) ++refused;
        store->setIntDeferred("Noise" + std::to_string(i), i);
        EXPECT_EQ(store->getInt("CurrentCoinAmount"), balance);
    }
    ASSERT_GT(refused, 0) << "the disk never filled up";
    EXPECT_TRUE(store->hasPending());
    EXPECT_FALSE(store->setInt("Lock_Hat", 1));  // a purchase is refused, not kept

    disk.makeRoom();
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(SqliteFixture(path).text("SELECT value FROM prefs WHERE key = 'CurrentCoinAmount'"),
              std::to_string(balance));

    // Full again at the end of the run: quitting once there is room loses nothing.
    disk.fill();
    store->setIntDeferred("CurrentCoinAmount", balance + 30);
    disk.makeRoom();
    store.reset();
    EXPECT_EQ(PrefsStore::open(path)->getInt("CurrentCoinAmount"), balance + 30);
}

TEST(PrefsFullDiskTest, AReadOnlyDiskShowsWhatTheStoreHoldsAndChangesNothing) {
    TinyDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    LogCapture log;
    const std::string path = disk.file("prefs.sqlite");
    PrefsStore::open(path)->setInt("CurrentCoinAmount", 500);
    ASSERT_TRUE(disk.makeReadOnly());

    auto store = PrefsStore::open(path);
    EXPECT_EQ(store->saving(), PrefsStore::Saving::ReadOnly);
    EXPECT_EQ(store->getInt("CurrentCoinAmount"), 500);
    EXPECT_FALSE(store->setInt("Lock_Hat", 1));
    EXPECT_FALSE(store->setIntDeferred("CurrentCoinAmount", 530));
    EXPECT_EQ(store->getInt("CurrentCoinAmount"), 530);  // the run goes on with it
    EXPECT_TRUE(log.mentions("read-only"));
}

}  // namespace
