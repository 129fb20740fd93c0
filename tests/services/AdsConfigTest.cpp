#include <gtest/gtest.h>

#include "services/ads/AdsConfig.h"
#include "tests/services/LogRecorder.h"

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
    EXPECT_EQ(c.interstitialIds, AdsConfig{}.interstitialIds);
    EXPECT_TRUE(log.hasError("interstitial_ids"));
}

TEST(AdsConfigFile, AMissingFileGivesTheDefaults) {
    LogRecorder log;
    const AdsConfig c = AdsConfig::load("no/such/folder/ads.conf");
    EXPECT_EQ(c.bannerId, AdsConfig{}.bannerId);
    EXPECT_FALSE(log.hasError(""));
}

}  // namespace
