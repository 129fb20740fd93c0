#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/media/ui/Text.h"

namespace tidy {

// A test panel for the ad service: each operation is for a button and
// forwards to MobAdsNetwork::instance; rewarded outcomes are counted.
class AdsCallingScript : public engine::Component {
public:
    engine::Handle<engine::Text> successCount;
    engine::Handle<engine::Text> failCOunt;
    std::int32_t success = 0;
    std::int32_t fails = 0;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
};

}  // namespace tidy
