/*
 * Keeps a log of the calls made to the SDK and lets the caller decide when events follow. Calls on
 * adverts go through record() into calls_, which count() and lastCall() search, while completions
 * wait in pendingInit_ until completeInitialization(). Events still pass through raise(), so they
 * need a dispatch to arrive.
 */
#include "services/ads/ScriptedAdsSdk.h"

namespace tidy {

void ScriptedAdsSdk::initialize(std::function<void()> onComplete) {
    // Entries without an advert keep the default format, so count("initialize", AdFormat::Banner)
    // finds this one too.
    calls_.push_back({"initialize"});
    pendingInit_.push_back(std::move(onComplete));
}

void ScriptedAdsSdk::setIosAppPauseOnBackground(bool pause) {
    calls_.push_back({"pauseOnBackground"});
    pauseOnBackground_ = pause;
}

void ScriptedAdsSdk::setMediationConsent(bool consent) {
    calls_.push_back({"mediationConsent"});
    consent_ = consent;
}

void ScriptedAdsSdk::completeInitialization() {
    for (auto& done : pendingInit_) raiseInitialized(std::move(done));
    // The callbacks were moved out above; clearing them makes a second call raise nothing.
    pendingInit_.clear();
}

void ScriptedAdsSdk::fire(const std::shared_ptr<AdUnit>& unit, AdEvent event, std::string message) {
    raise(unit, event, std::move(message));
}

int ScriptedAdsSdk::count(std::string_view what) const {
    int n = 0;
    for (const Call& c : calls_) n += c.what == what ? 1 : 0;
    return n;
}

int ScriptedAdsSdk::count(std::string_view what, AdFormat format) const {
    int n = 0;
    for (const Call& c : calls_) n += (c.what == what && c.format == format) ? 1 : 0;
    return n;
}

const ScriptedAdsSdk::Call* ScriptedAdsSdk::lastCall(std::string_view what, AdFormat format) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        // The pointer leads into calls_, so the next recorded call may invalidate it.
        if (it->what == what && it->format == format) return &*it;
    }
    return nullptr;
}

std::shared_ptr<AdUnit> ScriptedAdsSdk::last(AdFormat format) const {
    // Searched from the newest, skipping adverts already gone, so an older one that still lives
    // can be the answer.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        auto unit = it->lock();
        if (unit && unit->format() == format) return unit;
    }
    return nullptr;
}

void ScriptedAdsSdk::record(std::string what, const AdUnit& unit, AdRequest request) {
    // The details are copied, so the entry stays readable after the advert is destroyed.
    calls_.push_back(
        {std::move(what), unit.format(), unit.unitId(), unit.position(), std::move(request)});
}

void ScriptedAdsSdk::onCreate(const std::shared_ptr<AdUnit>& unit) {
    record("create", *unit);
    created_.push_back(unit);
}

void ScriptedAdsSdk::onLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest& request) {
    record("load", *unit, request);
    if (autoFill_) raise(unit, AdEvent::Loaded);
}

void ScriptedAdsSdk::onShow(const std::shared_ptr<AdUnit>& unit) {
    record("show", *unit);
}
void ScriptedAdsSdk::onHide(const std::shared_ptr<AdUnit>& unit) {
    record("hide", *unit);
}
void ScriptedAdsSdk::onDestroy(AdUnit& unit) {
    record("destroy", unit);
}

}  // namespace tidy
