/*
 * Keeps the state of one advert and passes load, show, hide and destroy on to the SDK, whose
 * answers come back through deliver. A full-screen advert goes from loadAd to the Loaded event to
 * show, and then needs another loadAd. The SDK is held weakly, so a unit may outlive it.
 */
#include "services/ads/AdUnit.h"

#include "engine/platform/Log.h"
#include "services/ads/AdsSdk.h"

namespace tidy {

AdUnit::AdUnit(std::weak_ptr<AdsSdk> sdk, AdFormat format, std::string unitId, AdPosition position)
    : sdk_(std::move(sdk)), format_(format), unitId_(std::move(unitId)), position_(position) {}

void AdUnit::loadAd(const AdRequest& request) {
    if (destroyed_) return;
    lastRequest_ = request;
    // A reload makes the unit unready until the next Loaded event, even if an advert was ready
    // before.
    loaded_ = false;
    // shared_from_this needs a shared_ptr to own the unit already; without one it throws
    // std::bad_weak_ptr.
    if (auto sdk = sdk_.lock()) sdk->onLoad(shared_from_this(), request);
}

void AdUnit::show() {
    if (destroyed_) return;
    if (format_ == AdFormat::Banner) {
        visible_ = true;
    } else if (!loaded_) {
        engine::Log::info("ads: a " + std::string(toString(format_)) +
                          " advert was asked to show before it loaded; ignored");
        return;
    } else {
        // One load pays for one show: a second show without a reload ends in the branch above.
        loaded_ = false;
    }
    if (auto sdk = sdk_.lock()) sdk->onShow(shared_from_this());
}

void AdUnit::hide() {
    if (destroyed_ || format_ != AdFormat::Banner) return;
    visible_ = false;
    if (auto sdk = sdk_.lock()) sdk->onHide(shared_from_this());
}

void AdUnit::destroy() {
    if (destroyed_) return;
    // Set before the SDK is told, so a nested destroy returns at once and deliver drops later
    // events.
    destroyed_ = true;
    loaded_ = false;
    visible_ = false;
    if (auto sdk = sdk_.lock()) sdk->onDestroy(*this);
}

void AdUnit::deliver(AdEvent event, const std::string& message) {
    if (destroyed_) return;
    switch (event) {
        case AdEvent::Loaded:
            // The flag changes before the signal fires, so a handler that asks isLoaded gets true.
            loaded_ = true;
            OnAdLoaded.emit();
            break;
        case AdEvent::FailedToLoad:
            loaded_ = false;
            OnAdFailedToLoad.emit(message);
            break;
        case AdEvent::Opening:
            OnAdOpening.emit();
            break;
        case AdEvent::Closed:
            OnAdClosed.emit();
            break;
        case AdEvent::LeftApplication:
            OnAdLeavingApplication.emit();
            break;
        case AdEvent::FailedToShow:
            OnAdFailedToShow.emit(message);
            break;
        case AdEvent::UserEarnedReward:
            OnUserEarnedReward.emit();
            break;
    }
}

}  // namespace tidy
