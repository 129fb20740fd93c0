#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "services/AdsEnums.h"
#include "services/ads/AdRequest.h"
#include "services/ads/AdUnit.h"

namespace tidy {

class AdsSdk;

// The game's one ad service, kept across scene loads: it starts the SDK once
// the device is online, keeps a banner, an interstitial and a rewarded
// advert loaded, shows them when asked and logs every SDK event. SDK events
// reach its handlers on the main thread only; it drains the SDK's hand-over
// queue every frame.
class MobAdsNetwork : public engine::Component {
public:
    static inline engine::Handle<MobAdsNetwork> instance;
    static inline std::shared_ptr<AdUnit> bannerView;
    static inline std::shared_ptr<AdUnit> interstitial;
    static inline std::shared_ptr<AdUnit> rewardedAd;

    BannerStatus statusOfBanner = BannerStatus::Show;
    std::string BannerID;
    std::string RewardedVideoId;
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    std::int32_t interstitialCounter = -1;
    bool initialized = false;
    bool initializedCalled = false;
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    std::function<void()> successAction;
    std::function<void()> failAction;
    // Runs when the viewer closes the advert before earning the reward, so
    // that the caller can hand its choices back.
    std::function<void()> closedAction;

    // Settings come from AdsConfig::active().
    MobAdsNetwork();

    void InitializeAds();
    AdRequest CreateAdRequest() const;
    void loadBanner();
    void showBanner();
    void HideBanner();
    void ShowInterstitial();
    void LoadInterstitial(std::int32_t id);
    void LoadInterstitial();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail,
                        std::function<void()> ClosedEarly = {});
    void RateUs();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void OnSuccess();
    void HandleRewardedAdClosed();
    void RemoveRewardedEvents();

    // Where a banner made now would sit: at the bottom in the car rush, where
    // the top holds the countdown, and at the top elsewhere. On the loading
    // screen it is the scene being loaded that counts.
    static AMPosition bannerPositionForCurrentScene();
    // An interstitial is loaded and would show if asked now.
    static bool interstitialReady();

    // While the SDK works, its events must be fetched every frame.
    bool animating() const override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void initializationComplete();
    engine::Routine retryInitialization();
    void unsubscribeInterstitial();
    static bool online();
    std::shared_ptr<AdsSdk> sdk() const;

    bool duplicate_ = false;
    bool rewardEarned_ = false;
    static inline std::vector<engine::Connection> bannerEvents_;
    static inline std::vector<engine::Connection> interstitialEvents_;
    static inline std::vector<engine::Connection> rewardedEvents_;
};

}  // namespace tidy
