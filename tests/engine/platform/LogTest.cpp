/*
 * Exercises the log through its two outputs, a capture callback and an appended file. The fixture
 * installs a callback that stores each line with its error flag; a test logs first, then compares
 * the stored pairs or the text read back from the scratch folder. Both outputs are static state of
 * Log, shared by the whole process, so the teardown resets them after each test.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/ScratchDir.h"

namespace {

using engine::Log;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback holds this, so it must not outlive the fixture: TearDown removes it before
        // captured is destroyed.
        Log::setCapture([this](bool isError, std::string_view line) {
            captured.emplace_back(isError, std::string(line));
        });
    }
    void TearDown() override {
        Log::setFile("");
        Log::clearCapture();
    }

    std::vector<std::pair<bool, std::string>> captured;
    ScratchDir dir;
};

TEST_F(LogTest, CaptureSeesEachLineWithItsKind) {
    Log::info("Loading scene 3");
    Log::error("missing clip");
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0], (std::pair<bool, std::string>{false, "Loading scene 3"}));
    EXPECT_EQ(captured[1], (std::pair<bool, std::string>{true, "missing clip"}));
}

TEST_F(LogTest, FileIsAppendedWithErrorsMarked) {
    const std::string path = dir.file("debug.log");
    ScratchDir::write(path, "[tidytrip] from an earlier run\n");
    ASSERT_TRUE(Log::setFile(path));
    Log::info("first");
    Log::error("second");
    // Readable at once, before the file is closed: a crash loses nothing logged.
    EXPECT_EQ(ScratchDir::read(path),
              "[tidytrip] from an earlier run\n[tidytrip] first\n[tidytrip] ERROR: second\n");

    EXPECT_TRUE(Log::setFile(""));
    Log::info("not in the file");
    EXPECT_EQ(ScratchDir::read(path).find("not in the file"), std::string::npos);
}

TEST_F(LogTest, UnopenableFileIsReported) {
    EXPECT_FALSE(Log::setFile(dir.file("no/such/folder/debug.log")));
    ASSERT_EQ(captured.size(), 1u);
    // The failed opening arrives as one error line through the capture, besides the false that the
    // caller gets.
    EXPECT_TRUE(captured[0].first);
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
    const std::string path = dir.file("threads.log");
    ASSERT_TRUE(Log::setFile(path));
    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::info("thread " + std::to_string(t) + " line");
        });
    }
    for (auto& thread : threads) thread.join();

    // The callback appends to a plain vector with no lock of its own, so the full count of 4 * 200
    // = 800 relies on Log calling it from one thread at a time.
    EXPECT_EQ(captured.size(), static_cast<std::size_t>(kThreads * kLines));
    std::istringstream lines(ScratchDir::read(path));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // The 24 characters are 18 of "[tidytrip] thread ", one digit for t and 5 of " line".
        // Lines cut or run together miss that size, and so would a two-digit t if kThreads went
        // above 10.
        ASSERT_TRUE(line.rfind("[tidytrip] thread ", 0) == 0 && line.size() == 24 &&
                    line.substr(line.size() - 5) == " line")
            << line;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
