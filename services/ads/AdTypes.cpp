/*
 * Turns advert formats and events into short lower-case text, which AdUnit uses in its log line.
 */
#include "services/ads/AdTypes.h"

namespace tidy {

std::string_view toString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new enumerator is left unhandled.
    return "unknown";
}

std::string_view toString(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            return "loaded";
        case AdEvent::FailedToLoad:
            return "failed to load";
        case AdEvent::Opening:
            return "opening";
        case AdEvent::Closed:
            return "closed";
        case AdEvent::LeftApplication:
            return "left application";
        case AdEvent::FailedToShow:
            return "failed to show";
        case AdEvent::UserEarnedReward:
            return "user earned reward";
    }
    return "unknown";
}

}  // namespace tidy
