#pragma once

#include <string_view>

namespace tidy {

enum class AdFormat { Banner, Interstitial, Rewarded };

// Where a banner sits; the width is always the screen's.
enum class AdPosition { Top, Bottom };

// What the SDK reports about one advert. Every event reaches the game on the
// main thread, whatever thread the SDK raised it on.
enum class AdEvent {
    Loaded,
    FailedToLoad,
    Opening,
    Closed,
    LeftApplication,
    FailedToShow,
    UserEarnedReward,
};

std::string_view toString(AdFormat format);
std::string_view toString(AdEvent event);

}  // namespace tidy
