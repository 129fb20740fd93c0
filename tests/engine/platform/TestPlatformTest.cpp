/*
 * Checks a platform made for tests: it records the requests made of it, gives the answers a test
 * has set, and keeps its data in a folder. It also serves as the current platform while none is
 * installed. The installed platform is shared by the whole process, so the last test installs null
 * at both ends.
 */
#include "engine/platform/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/ScratchDir.h"

namespace {

using engine::Platform;
using engine::TestPlatform;

TEST(TestPlatformTest, RecordsWhatTheGameAsked) {
    ScratchDir dir;
    TestPlatform platform(dir.path(), 3);
    platform.openUrl("https://example.com");
    // From here on openUrl returns false, yet the address still joins the recorded list: the
    // request is what counts, not its success.
    platform.setOpenUrlSucceeds(false);
    EXPECT_FALSE(platform.openUrl("market://x"));
    platform.vibrate();
    platform.vibrate();
    platform.setOrientation(Platform::Orientation::Portrait);
    platform.setReachability(Platform::Reachability::NotReachable);
    platform.quit();

    EXPECT_EQ(platform.openedUrls(),
              (std::vector<std::string>{"https://example.com", "market://x"}));
    EXPECT_EQ(platform.vibrations(), 2);
    EXPECT_EQ(platform.orientation(), Platform::Orientation::Portrait);
    EXPECT_EQ(platform.reachability(), Platform::Reachability::NotReachable);
    EXPECT_EQ(platform.quitCalls(), 1);
    EXPECT_TRUE(platform.quitRequested());

    EXPECT_TRUE(platform.createFolder(dir.file("Screenshots")));
    ScratchDir::write(dir.file("Screenshots/b.png"), "x");
    ScratchDir::write(dir.file("Screenshots/a.png"), "x");
    // b.png was written first, so the expected order shows sorting by name. The entries are bare
    // names, while createdFolders below keeps the full path.
    EXPECT_EQ(platform.listFiles(dir.file("Screenshots"), "*.png"),
              (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(platform.createdFolders(), std::vector<std::string>{dir.file("Screenshots")});
}

TEST(TestPlatformTest, OwnTemporaryDataFolderIsRemovedWithIt) {
    std::string folder;
    {
        // The block ends the platform's life, so its folder name is copied out beforehand for the
        // check that follows.
        TestPlatform platform;
        folder = platform.dataFolder();
        EXPECT_EQ(platform.dataFolder(), folder);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        // Leaves something in the folder, so that its removal has to include the contents.
        EXPECT_TRUE(platform.createFolder(folder + "/Screenshots"));
    }
    EXPECT_FALSE(ScratchDir::exists(folder));
}

TEST(TestPlatformTest, CurrentIsATestPlatformUntilOneIsInstalled) {
    Platform::install(nullptr);
    EXPECT_NE(dynamic_cast<TestPlatform*>(&Platform::current()), nullptr);

    auto mine = std::make_unique<TestPlatform>("", 9, "org.example.other");
    // Taken before the move, which leaves mine null. It serves only to compare addresses.
    Platform* raw = mine.get();
    Platform::install(std::move(mine));
    EXPECT_EQ(&Platform::current(), raw);
    EXPECT_EQ(Platform::current().appIdentifier(), "org.example.other");

    Platform::install(nullptr);
    EXPECT_EQ(Platform::current().appIdentifier(), "com.tidytrip.game");
}

}  // namespace
