#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/AdsSdk.h"

namespace tidy {

// The SDK of tests: it records every call and raises events only when told,
// through the same main-thread hand-over as a real SDK, so that fire() may be
// called from any thread and nothing is delivered before dispatchPending().
class ScriptedAdsSdk : public AdsSdk {
public:
    struct Call {
        std::string what;  // "initialize", "load", "show", "hide", "destroy", ...
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        AdPosition position = AdPosition::Top;
        AdRequest request;
    };

    void initialize(std::function<void()> onComplete) override;
    void setIosAppPauseOnBackground(bool pause) override;
    void setMediationConsent(bool consent) override;

    // Raises the completion of every initialisation asked for so far.
    void completeInitialization();
    // Any thread.
    void fire(const std::shared_ptr<AdUnit>& unit, AdEvent event, std::string message = {});
    // When set, every load is answered at once with Loaded.
    void setAutoFill(bool on) { autoFill_ = on; }

    const std::vector<Call>& calls() const { return calls_; }
    int count(std::string_view what) const;
    int count(std::string_view what, AdFormat format) const;
    const Call* lastCall(std::string_view what, AdFormat format) const;
    // The newest advert of that format the game created (empty if none or gone).
    std::shared_ptr<AdUnit> last(AdFormat format) const;
    std::optional<bool> mediationConsent() const { return consent_; }
    std::optional<bool> pauseOnBackground() const { return pauseOnBackground_; }

protected:
    void onCreate(const std::shared_ptr<AdUnit>& unit) override;
    void onLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) override;
    void onShow(const std::shared_ptr<AdUnit>& unit) override;
    void onHide(const std::shared_ptr<AdUnit>& unit) override;
    void onDestroy(AdUnit& unit) override;

private:
    void record(std::string what, const AdUnit& unit, AdRequest request = {});

    std::vector<Call> calls_;
    std::vector<std::function<void()>> pendingInit_;
    std::vector<std::weak_ptr<AdUnit>> created_;
    std::optional<bool> consent_;
    std::optional<bool> pauseOnBackground_;
    bool autoFill_ = false;
};

}  // namespace tidy
