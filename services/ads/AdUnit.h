#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "services/ads/AdRequest.h"
#include "services/ads/AdTypes.h"

namespace tidy {

class AdsSdk;

// One advert of the SDK: a banner, an interstitial or a rewarded advert. Its
// events fire on the main thread only, from AdsSdk::dispatchPending. Once
// destroyed (or once the SDK is gone) every call is quietly ignored.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    AdUnit(std::weak_ptr<AdsSdk> sdk, AdFormat format, std::string unitId, AdPosition position);

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    AdPosition position() const { return position_; }

    void loadAd(const AdRequest& request);
    // Ready to show: loaded and not shown since.
    bool isLoaded() const { return loaded_ && !destroyed_; }
    // Full-screen formats show only when loaded, and are used up by it.
    void show();
    void hide();
    void destroy();
    bool destroyed() const { return destroyed_; }
    // A banner that was shown and not hidden since.
    bool visible() const { return visible_ && !destroyed_; }
    const AdRequest& lastRequest() const { return lastRequest_; }

    engine::Signal<> OnAdLoaded;
    engine::Signal<std::string> OnAdFailedToLoad;
    engine::Signal<> OnAdOpening;
    engine::Signal<> OnAdClosed;
    engine::Signal<> OnAdLeavingApplication;
    engine::Signal<std::string> OnAdFailedToShow;
    engine::Signal<> OnUserEarnedReward;

private:
    friend class AdsSdk;
    // Main thread: updates the state and fires the event's signal.
    void deliver(AdEvent event, const std::string& message);

    std::weak_ptr<AdsSdk> sdk_;
    AdFormat format_;
    std::string unitId_;
    AdPosition position_;
    AdRequest lastRequest_;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

}  // namespace tidy
