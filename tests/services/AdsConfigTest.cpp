/*
 * Checks how advert settings are read, from text through parse and from a path through load. Both
 * give a whole AdsConfig, in which a setting that cannot be used keeps its default. Complaints are
 * read back through a LogRecorder, which has to exist before the call it listens to.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "services/ads/AdsConfig.h"
#include "tests/services/LogRecorder.h"
#include "tests/support/ScratchDir.h"

using tidy::AdsConfig;

namespace {

TEST(AdsConfigFile, SettingsOverrideTheTestUnitsAndBadLinesKeepTheDefaults) {
    LogRecorder log;
    const AdsConfig defaults;
    const AdsConfig c = AdsConfig::parse(
        "# store build\n"
        "package_name = com.example.trip\r\n"
        "interstitial_ids = a/1, b/2 ,c/3\n"
        "banner_id = has space\n"
        "no equals sign\n"
        "colour = blue\n"
        "rewarded_id =\n",
        "ads.conf");
    EXPECT_EQ(c.packageName, "com.example.trip");
    // The blanks around the second entry are trimmed away, so " b/2 " arrives as "b/2".
    EXPECT_EQ(c.interstitialIds, (std::vector<std::string>{"a/1", "b/2", "c/3"}));
    EXPECT_EQ(c.bannerId, defaults.bannerId);
    EXPECT_EQ(c.rewardedId, defaults.rewardedId);
    EXPECT_TRUE(log.hasError("ads.conf:4:"));
    EXPECT_TRUE(log.hasError("ads.conf:5:"));
    EXPECT_TRUE(log.hasError("ads.conf:6: unknown key \"colour\""));
    EXPECT_TRUE(log.hasError("ads.conf:7:"));
}

TEST(AdsConfigFile, AnInterstitialListWithAnEmptyEntryIsRefusedWhole) {
    LogRecorder log;
    const AdsConfig c = AdsConfig::parse("interstitial_ids = a, , b\n", "ads.conf");
    // The good entries a and b are not kept either; the list stays as it was by default.
    EXPECT_EQ(c.interstitialIds, AdsConfig{}.interstitialIds);
    EXPECT_TRUE(log.hasError("interstitial_ids"));
}

TEST(AdsConfigFile, AMissingFileGivesTheDefaults) {
    LogRecorder log;
    const AdsConfig c = AdsConfig::load("no/such/folder/ads.conf");
    EXPECT_EQ(c.bannerId, AdsConfig{}.bannerId);
    EXPECT_FALSE(log.hasError(""));
}

TEST(AdsConfigFile, AnythingButASmallRegularFileIsLoggedAndGivesTheDefaults) {
    ScratchDir dir;
    const std::string path = dir.file("ads.conf");
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"endless device",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
        {"huge",
         [](const std::string& p) {
             // One byte over the limit. The text is a single comment line, so only its size can be
             // the reason for the error.
             ScratchDir::write(p, std::string(AdsConfig::kMaxFileBytes + 1, '#'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves something else at the same path, and the next one could not be made on
        // top of it.
        std::filesystem::remove_all(path);
        c.make(path);
        LogRecorder log;
        // The call also has to return: reading the endless device to its end, or waiting for a
        // writer on the pipe, would hang the test.
        const AdsConfig config = AdsConfig::load(path);
        EXPECT_EQ(config.bannerId, AdsConfig{}.bannerId);
        EXPECT_TRUE(log.hasError("ads.conf"));
    }
}

}  // namespace
