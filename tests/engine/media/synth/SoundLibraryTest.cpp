/*
 * Tests SoundLibrary on small recipe folders written to the temporary directory. The library lists
 * the folder when it is built but reads and renders a recipe only when its clip is asked for, and
 * several tests depend on that gap by changing files in between. Failures are not thrown: they
 * give an empty clip and a logged message, which the tests collect with a LogCapture made before
 * the library.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "SynthTestUtil.h"
#include "engine/media/audio/synth/SoundLibrary.h"

namespace fs = std::filesystem;
using engine::SoundLibrary;

namespace {

// All the words must stand in the same line. Words spread over two messages do not count, so a
// match shows that one message carries the whole explanation.
bool mentions(const std::vector<std::string>& lines, std::initializer_list<const char*> words) {
    for (const std::string& line : lines) {
        bool all = true;
        for (const char* w : words) all = all && line.find(w) != std::string::npos;
        if (all) return true;
    }
    return false;
}

class SoundLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name together keep tests running side by side out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("tt-sound-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(folder_);
        write("pop.sfx", "peak -6\nvoice\n  pitch 600 to 300 in 0.05\n  env 0.001 0.06 0 0.01\n");
        write("hum.sfx", "loop yes\nlength 0.5\nvoice\n  pitch 220\n");
        write("broken.sfx", "voice\n  wave sine\n  gain lots\n");
        write("notes.txt", "not a recipe");
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw when files cannot be removed, so a failed
        // clean-up does not fail the test.
        fs::remove_all(folder_, ec);
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before a library reads it. An existing file is replaced.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string folder() const { return folder_.string(); }

    fs::path folder_;
};

TEST_F(SoundLibraryTest, IndexesRecipesByName) {
    SoundLibrary library(folder());
    // The broken recipe is listed as well, because indexing goes by file name and does not parse.
    // The names come back sorted and without their extension.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"broken", "hum", "pop"}));
    EXPECT_TRUE(library.has("pop"));
    EXPECT_FALSE(library.has("notes"));
    EXPECT_FALSE(library.has("pop.sfx"));
}

TEST_F(SoundLibraryTest, RendersOnFirstUseAndKeepsTheClip) {
    synthtest::LogCapture log;  // renderAll() reaches the broken recipe too
    SoundLibrary library(folder());
    const engine::PcmClip& pop = library.clip("pop");
    EXPECT_FALSE(pop.samples.empty());
    EXPECT_FALSE(pop.loop);
    // Compares addresses, not contents: the second call must return the same stored clip and not a
    // new render.
    EXPECT_EQ(&library.clip("pop"), &pop);
    EXPECT_TRUE(library.clip("hum").loop);
    // 0.5 s at 48000 frames a second is 24000.
    EXPECT_EQ(library.clip("hum").frames(), 24000u);

    // Rendering others later leaves the first clip where it was.
    const std::vector<std::int16_t> copy = pop.samples;
    library.renderAll();
    EXPECT_EQ(&library.clip("pop"), &pop);
    EXPECT_EQ(pop.samples, copy);
}

TEST_F(SoundLibraryTest, ABadOrMissingRecipeIsSilentAndLoggedOnce) {
    synthtest::LogCapture log;
    SoundLibrary library(folder());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(library.clip("broken").samples.empty());
        EXPECT_TRUE(library.clip("nothing").samples.empty());
    }
    // Six requests for two bad names leave only two messages, so a game that asks for a bad sound
    // over and over does not flood the log.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_TRUE(mentions(log.errors, {"'broken'", "broken.sfx", "line 3", "'lots'"}));
    EXPECT_TRUE(mentions(log.errors, {"'nothing'", "no recipe"}));
    // The good ones still work.
    EXPECT_FALSE(library.clip("pop").samples.empty());
}

TEST_F(SoundLibraryTest, ARecipeThatVanishedOrIsHugeIsAnError) {
    synthtest::LogCapture log;
    SoundLibrary library(folder());
    // Both files change after the library has listed them, so the names are still known and the
    // trouble shows only when the clips are read. The new hum.sfx is 300 * 1024 = 307200 bytes,
    // over the size the library accepts.
    fs::remove(folder_ / "pop.sfx");
    write("hum.sfx", std::string(300 * 1024, '#'));
    EXPECT_TRUE(library.clip("pop").samples.empty());
    EXPECT_TRUE(library.clip("hum").samples.empty());
    EXPECT_TRUE(mentions(log.errors, {"'pop'", "cannot read"}));
    EXPECT_TRUE(mentions(log.errors, {"'hum'", "too large"}));
}

TEST(SoundLibrary, AMissingFolderIsAnErrorNotACrash) {
    synthtest::LogCapture log;
    // Building the library on a missing folder must still give a usable object, with no names and
    // empty clips. The message has to contain the path, so that a wrong asset folder is easy to
    // spot.
    SoundLibrary library("no/such/folder");
    EXPECT_TRUE(library.names().empty());
    EXPECT_TRUE(library.clip("buttonClick").samples.empty());
    EXPECT_TRUE(mentions(log.errors, {"no/such/folder"}));
}

}  // namespace
