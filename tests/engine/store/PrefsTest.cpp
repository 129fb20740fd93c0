/*
 * Checks that the static Prefs calls reach whichever store was installed last, and that installing
 * null puts an empty in-memory store in its place.
 */
#include "engine/store/Prefs.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::Prefs;
using engine::PrefsStore;

TEST(PrefsTest, UsesTheInstalledStoreAndFallsBackToMemory) {
    LogCapture log;
    Prefs::install(nullptr);
    EXPECT_FALSE(Prefs::store().isPersistent());
    EXPECT_EQ(Prefs::getInt("Coins", 5), 5);
    EXPECT_TRUE(Prefs::setInt("Coins", 1));

    ScratchDir dir;
    const std::string path = dir.file("prefs.sqlite");
    Prefs::install(PrefsStore::open(path));
    EXPECT_FALSE(Prefs::hasKey("Coins"));  // the memory store is gone
    EXPECT_TRUE(Prefs::setInt("Coins", 2));
    EXPECT_TRUE(Prefs::commit({{"Coins", 3}, {"Lock", 1}}));
    EXPECT_TRUE(Prefs::deleteKey("Lock"));

    // Coins vanishing from Prefs shows that the file store is no longer in use, so the 3 read
    // below comes from the file.
    Prefs::install(nullptr);
    EXPECT_FALSE(Prefs::hasKey("Coins"));
    auto reopened = PrefsStore::open(path);
    EXPECT_EQ(reopened->getInt("Coins"), 3);
    EXPECT_FALSE(reopened->hasKey("Lock"));
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
