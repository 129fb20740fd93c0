/*
 * Checks name matching on plain strings, and listing and creating folders in a real scratch
 * folder. File system failures come back as false or an empty list together with one logged error,
 * so the last test checks both the results and the captured log.
 */
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::FileSystem;

TEST(FileSystemTest, WildcardMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // The pattern must cover the whole name and case counts. A star takes any run of characters,
    // even none, and a question mark exactly one. "a*b*c" fails on "aXbYcZ" because the Z is left
    // over, and "*.*" really needs a dot.
    const std::vector<Case> cases{
        {"*.png", "photo.png", true},
        {"*.png", "photo.png.bak", false},
        {"*.png", ".png", true},
        {"*.png", "photo.PNG", false},
        {"shot_??.jpg", "shot_01.jpg", true},
        {"shot_??.jpg", "shot_1.jpg", false},
        {"*", "", true},
        {"", "", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYcZ", false},
        {"*.*", "noext", false},
        {"**x", "x", true},
        {"*", "*literal", true},
        {"?", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::wildcardMatch(c.pattern, c.name), c.matches)
            << c.pattern << " vs " << c.name;
    }
}

TEST(FileSystemTest, ListsMatchingRegularFilesSorted) {
    ScratchDir dir;
    for (const char* name : {"b.png", "a.png", "c.jpg", "Z.png"})
        ScratchDir::write(dir.file(name), "x");
    // Its name fits the pattern, so only the check for regular files keeps it out of the lists.
    std::filesystem::create_directory(dir.file("folder.png"));

    // The order is by byte value, which puts the capital Z before the small letters.
    EXPECT_EQ(FileSystem::listFiles(dir.path(), "*.png"),
              (std::vector<std::string>{"Z.png", "a.png", "b.png"}));
    // Here an empty pattern means every file, although wildcardMatch lets it match only an empty
    // name.
    EXPECT_EQ(FileSystem::listFiles(dir.path(), "").size(), 4u);
}

TEST(FileSystemTest, FolderErrorsAreLoggedNotThrown) {
    ScratchDir dir;
    LogCapture log;
    const std::vector<std::string>& errors = log.errors;

    // Missing parent folders are created along the way.
    EXPECT_TRUE(FileSystem::createFolder(dir.file("Screenshots/2024/day")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Screenshots/2024/day")));
    EXPECT_TRUE(FileSystem::createFolder(dir.file("Screenshots")));  // already there
    EXPECT_TRUE(errors.empty());

    ScratchDir::write(dir.file("file"), "x");
    EXPECT_FALSE(FileSystem::createFolder(dir.file("file")));
    EXPECT_FALSE(FileSystem::createFolder(dir.file("file/below")));
    EXPECT_FALSE(FileSystem::createFolder(""));
    EXPECT_TRUE(FileSystem::listFiles(dir.file("missing"), "*").empty());
    EXPECT_TRUE(FileSystem::listFiles(dir.file("file"), "*").empty());
    // One error for each failing call: three from createFolder and two from listFiles.
    EXPECT_EQ(errors.size(), 5u);
}

}  // namespace
