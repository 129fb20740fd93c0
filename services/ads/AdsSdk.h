#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdEventQueue.h"
#include "services/ads/AdRequest.h"
#include "services/ads/AdTypes.h"
#include "services/ads/AdUnit.h"

namespace tidy {

// The mobile ads SDK as the game sees it. An implementation may do its work
// on any thread; it raises every event through raise(), and the events reach
// the adverts' signals only when the main thread calls dispatchPending().
// Nothing here reads, stores or sends an advertising or device identifier.
class AdsSdk : public std::enable_shared_from_this<AdsSdk> {
public:
    virtual ~AdsSdk() = default;

    // `onComplete` runs on the main thread once the SDK is ready.
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual void setIosAppPauseOnBackground(bool pause) = 0;
    // The GDPR consent flag of the second ad network's mediation adapter.
    virtual void setMediationConsent(bool consent) = 0;

    std::shared_ptr<AdUnit> createBanner(std::string unitId, AdPosition position);
    std::shared_ptr<AdUnit> createInterstitial(std::string unitId);
    std::shared_ptr<AdUnit> createRewarded(std::string unitId);

    // Main thread, once per frame: fires every event raised so far.
    void dispatchPending() {
        beforeDispatch();
        events_.dispatch();
    }
    std::size_t pendingEvents() const { return events_.pending(); }
    // Main thread: work or events are still on their way, so the game must
    // keep its frames coming to receive them.
    virtual bool busy() { return pendingEvents() > 0; }

    // The installed SDK; the desktop stand-in is made on first use if none was.
    static std::shared_ptr<AdsSdk> current();
    static void install(std::shared_ptr<AdsSdk> sdk);

protected:
    friend class AdUnit;
    // Called on the main thread by the adverts.
    virtual void onCreate(const std::shared_ptr<AdUnit>& /*unit*/) {}
    virtual void onLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) = 0;
    virtual void onShow(const std::shared_ptr<AdUnit>& unit) = 0;
    virtual void onHide(const std::shared_ptr<AdUnit>& /*unit*/) {}
    virtual void onDestroy(AdUnit& /*unit*/) {}
    // Main thread, at the start of each dispatchPending().
    virtual void beforeDispatch() {}

    // Any thread. An event of an advert that is gone by the time it is
    // dispatched is dropped.
    void raise(std::weak_ptr<AdUnit> unit, AdEvent event, std::string message = {});
    void raiseInitialized(std::function<void()> onComplete);

private:
    std::shared_ptr<AdUnit> create(AdFormat format, std::string unitId, AdPosition position);
    AdEventQueue events_;
};

}  // namespace tidy
