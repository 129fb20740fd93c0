#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tidy {

// The advert settings: the store package name and the ad-unit ids. The
// defaults are the SDK's public test units, which serve test adverts only;
// nothing secret is built in. A build for the store overrides them with an
// `ads.conf` in the data folder:
//   package_name = com.example.game
//   banner_id = ...
//   interstitial_ids = first, second, third
//   rewarded_id = ...
struct AdsConfig {
    static constexpr const char* kFileName = "ads.conf";
    // A few ids need a few hundred bytes; anything far larger is not ours.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    std::string packageName = "com.tidytrip.game";
    std::string bannerId = "ca-app-pub-3940256099942544/6300978111";
    std::vector<std::string> interstitialIds = {"ca-app-pub-3940256099942544/1033173712"};
    std::string rewardedId = "ca-app-pub-3940256099942544/5224354917";

    // Bad lines, unknown keys and unusable values are logged with their line
    // number and leave the default in place.
    static AdsConfig parse(std::string_view text, std::string_view source);
    // A missing file gives the defaults; one that cannot be read, is not a
    // regular file or is too large is logged and gives the defaults too.
    static AdsConfig load(const std::string& path);

    // The settings the ad service starts from.
    static const AdsConfig& active();
    static void setActive(AdsConfig config);
};

}  // namespace tidy
