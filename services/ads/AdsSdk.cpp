/*
 * Builds adverts and carries their events to the main thread for whichever implementation sits in
 * one process-wide slot. The public factories all go through create(), which links the advert
 * weakly to its SDK and then calls onCreate(). Events come back through raise(), which only queues
 * a delivery for a later dispatch.
 */
#include "services/ads/AdsSdk.h"

#include "services/ads/DesktopAdsSdk.h"

namespace tidy {

namespace {
std::shared_ptr<AdsSdk>& slot() {
    static std::shared_ptr<AdsSdk> sdk;
    return sdk;
}
}  // namespace

std::shared_ptr<AdsSdk> AdsSdk::current() {
    auto& s = slot();
    if (!s) s = std::make_shared<DesktopAdsSdk>();
    return s;
}

void AdsSdk::install(std::shared_ptr<AdsSdk> sdk) {
    slot() = std::move(sdk);
}

std::shared_ptr<AdUnit> AdsSdk::createBanner(std::string unitId, AdPosition position) {
    return create(AdFormat::Banner, std::move(unitId), position);
}

std::shared_ptr<AdUnit> AdsSdk::createInterstitial(std::string unitId) {
    return create(AdFormat::Interstitial, std::move(unitId), AdPosition::Top);
}

std::shared_ptr<AdUnit> AdsSdk::createRewarded(std::string unitId) {
    return create(AdFormat::Rewarded, std::move(unitId), AdPosition::Top);
}

std::shared_ptr<AdUnit> AdsSdk::create(AdFormat format, std::string unitId, AdPosition position) {
    // weak_from_this() is empty unless a shared_ptr already owns this SDK, so no advert can be
    // created from a constructor.
    auto unit = std::make_shared<AdUnit>(weak_from_this(), format, std::move(unitId), position);
    onCreate(unit);
    return unit;
}

void AdsSdk::raise(std::weak_ptr<AdUnit> unit, AdEvent event, std::string message) {
    events_.post([unit = std::move(unit), event, message = std::move(message)] {
        // Held for the whole delivery: a handler may drop the last other reference.
        if (auto u = unit.lock()) u->deliver(event, message);
    });
}

void AdsSdk::raiseInitialized(std::function<void()> onComplete) {
    // An empty callback is dropped here, because calling it at dispatch would throw.
    if (onComplete) events_.post(std::move(onComplete));
}

}  // namespace tidy
