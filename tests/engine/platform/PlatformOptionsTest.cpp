/*
 * Parses small command lines and compares the resulting options. A value may follow as the next
 * argument or after an equals sign, and both spellings are covered, along with the arguments left
 * over for the caller and the reporting of bad values.
 */
#include "engine/platform/PlatformOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PlatformOptions;

TEST(PlatformOptionsTest, ReadsItsOptionsAndLeavesTheRest) {
    const char* argv[] = {"tidytrip",  "--data-dir",         "saves",  "--scene", "3",
                          "--offline", "--log-file=run.log", "--seed", "77"};
    // The count of nine includes the program name, which must turn up neither in rest nor in
    // errors.
    const auto options = PlatformOptions::parse(9, argv);
    EXPECT_EQ(options.dataFolder, "saves");
    EXPECT_EQ(options.logFile, "run.log");
    EXPECT_TRUE(options.offline);
    EXPECT_EQ(options.seed, 77u);
    EXPECT_EQ(options.rest, (std::vector<std::string>{"--scene", "3"}));
    EXPECT_TRUE(options.errors.empty());

    const auto none = PlatformOptions::parse(1, argv);
    EXPECT_TRUE(none.dataFolder.empty());
    EXPECT_FALSE(none.offline);
    EXPECT_FALSE(none.seed);
}

TEST(PlatformOptionsTest, MalformedOptionsAreReportedAndIgnored) {
    struct Case {
        std::vector<std::string> args;
    };
    // Twenty nines exceed the largest 64-bit number, 18446744073709551615, so that seed must be
    // refused, not wrapped. An option with an empty value counts as malformed, just like one with
    // no value.
    const std::vector<Case> cases{
        {{"--seed", "-1"}}, {{"--seed", "12abc"}}, {{"--seed=99999999999999999999"}},
        {{"--data-dir"}},   {{"--data-dir="}},     {{"--log-file", ""}},
    };
    for (const Case& c : cases) {
        const auto options = PlatformOptions::parse(c.args);
        EXPECT_EQ(options.errors.size(), 1u) << c.args[0];
        EXPECT_FALSE(options.seed);
        EXPECT_TRUE(options.dataFolder.empty());
        EXPECT_TRUE(options.logFile.empty());
    }
}

}  // namespace
