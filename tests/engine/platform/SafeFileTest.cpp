/*
 * Runs the file helpers against real files, folders, symbolic links, a pipe and a device, and
 * checks what they refuse. Reading follows a link but accepts only a regular file within the given
 * size; replacing a file takes the place of a link, and appending refuses one. The tests that
 * write also count the entries left in the folder, to catch stray temporaries.
 */
#include "engine/platform/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace {

using engine::SafeFile;
namespace fs = std::filesystem;

TEST(SafeFileTest, ReadsOnlyRegularFilesOfASaneSize) {
    ScratchDir dir;
    ScratchDir::write(dir.file("plain"), "wait 1\n");
    // One byte over the limit of 100 that is passed to read below.
    ScratchDir::write(dir.file("big"), std::string(101, 'x'));
    fs::create_directory(dir.file("folder"));
    // Reading /dev/zero never reaches an end, so it has to be refused for its kind before its
    // content is read.
    fs::create_symlink("/dev/zero", dir.file("zero"));
    // A plain open for reading would block here until a writer came, and none does, so a wrong
    // order of checks shows up as a hanging test.
    mkfifo(dir.file("pipe").c_str(), 0600);
    fs::create_symlink(dir.file("plain"), dir.file("link"));

    struct Case {
        const char* name;
        bool readable;
        const char* why;
    };
    const Case cases[] = {
        {"plain", true, ""},
        {"link", true, ""},  // a link to a small file is still that file
        {"missing", false, "does not exist"},
        {"big", false, "larger than 100 bytes"},
        {"folder", false, "directory"},
        {"zero", false, "device"},
        {"pipe", false, "pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        bool missing = false;
        // The missing flag tells an absent file from one that is there but refused; of these cases
        // only the absent one sets it.
        const auto text = SafeFile::read(dir.file(c.name), 100, why, &missing);
        EXPECT_EQ(text.has_value(), c.readable);
        if (c.readable) {
            EXPECT_EQ(*text, "wait 1\n");
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
        EXPECT_EQ(missing, std::string(c.name) == "missing");
    }
}

TEST(SafeFileTest, WritesNeverGoThroughALink) {
    ScratchDir dir;
    const std::string target = dir.file("precious");
    ScratchDir::write(target, "keep me");
    fs::create_symlink(target, dir.file("shot.png"));
    fs::create_symlink(target, dir.file("game.log"));

    // A replaced file takes the link's place; the file it pointed to stays.
    std::string why;
    // The callback fills a temporary file by its path, and its return value decides whether that
    // file takes over the final name.
    EXPECT_TRUE(SafeFile::writeReplacing(
        dir.file("shot.png"),
        [](const std::string& temp) {
            ScratchDir::write(temp, "picture");
            return true;
        },
        why))
        << why;
    EXPECT_FALSE(fs::is_symlink(dir.file("shot.png")));
    EXPECT_EQ(ScratchDir::read(dir.file("shot.png")), "picture");

    // A failed write leaves neither the new file nor its temporary behind.
    EXPECT_FALSE(SafeFile::writeReplacing(
        dir.file("other.png"), [](const std::string&) { return false; }, why));
    EXPECT_FALSE(ScratchDir::exists(dir.file("other.png")));

    // A negative result means refused. Appending does not swap the link for a new file as the
    // picture's replacement does.
    EXPECT_LT(SafeFile::openForAppend(dir.file("game.log")), 0);
    {
        LogCapture log;
        EXPECT_FALSE(engine::Log::setFile(dir.file("game.log")));
    }
    engine::Log::setFile("");
    EXPECT_EQ(ScratchDir::read(target), "keep me");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 3);  // precious, shot.png, game.log: no temporaries left
}

TEST(SafeFileTest, WritesIntoAFolderOnlyThroughNoLinkAndNeverOutOfIt) {
    ScratchDir dir;
    const std::string outside = dir.file("outside");
    fs::create_directory(outside);
    fs::create_directory(dir.file("shots"));
    fs::create_directory_symlink(outside, dir.file("linked"));
    // A dangling link where the picture goes: following it would make "victim".
    fs::create_symlink(dir.file("victim"), dir.file("shots/a.png"));
    // The filler gets an open stream here and not a path, so it cannot open a different file by
    // name. fputs returns a negative value on failure.
    auto write = [](std::FILE* f) { return std::fputs("picture", f) >= 0; };
    std::string why;

    EXPECT_TRUE(SafeFile::writeIntoFolder(dir.file("shots"), "a.png", write, why)) << why;
    EXPECT_FALSE(fs::is_symlink(dir.file("shots/a.png")));
    EXPECT_EQ(ScratchDir::read(dir.file("shots/a.png")), "picture");
    EXPECT_FALSE(ScratchDir::exists(dir.file("victim")));

    struct Case {
        const char* folder;
        const char* name;
    };
    // Two of these would put b.png elsewhere if accepted: "linked" leads into outside, and
    // "../b.png" from shots leads to the scratch folder itself. Both places are checked after the
    // loop.
    for (const Case c : {Case{"linked", "b.png"}, Case{"shots", "../b.png"}, Case{"shots", ".."},
                         Case{"shots", ""}, Case{"missing", "b.png"}}) {
        SCOPED_TRACE(std::string(c.folder) + " / " + c.name);
        // Cleared for each case, or a message left by an earlier one would satisfy the check
        // below.
        why.clear();
        EXPECT_FALSE(SafeFile::writeIntoFolder(dir.file(c.folder), c.name, write, why));
        EXPECT_FALSE(why.empty());
    }
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(ScratchDir::exists(dir.file("b.png")));

    // A failed fill leaves no temporary behind.
    EXPECT_FALSE(SafeFile::writeIntoFolder(
        dir.file("shots"), "c.png", [](std::FILE*) { return false; }, why));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.file("shots"))) ++files;
    // The one entry is a.png from the first write.
    EXPECT_EQ(files, 1);
}

}  // namespace
