/*
 * Keeps one advert service alive across scene loads and runs its banner, interstitial and rewarded
 * adverts through the SDK. InitializeAds tries again later while the device is offline; once the
 * SDK answers, initializationComplete loads the kinds of advert whose flags are on. SDK events
 * reach the Handle methods through connections kept in one list per kind, and clearing a list cuts
 * them off, so a load clears the old list before it subscribes the new unit. ShowRewardedAd stores
 * its callbacks, and later events call them.
 */
#include "services/MobAdsNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"
#include "services/ads/AdRequestBuilder.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/AdsHost.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/ConsentKeys.h"

namespace tidy {

namespace {

using engine::Log;

// SDK events call the service through a handle: a late event after the
// service is gone does nothing.
template <class Fn>
auto through(engine::Handle<MobAdsNetwork> service, Fn fn) {
    // The generic lambda fits events with and without arguments: whatever the event sends is
    // passed on after the service, so `fn` takes either the service alone or the service and a
    // message.
    return [service, fn](auto&&... args) {
        if (MobAdsNetwork* s = service.get()) fn(*s, args...);
    };
}

}  // namespace

// Ids and package name are read from the active config once, here; a config chosen later does not
// reach a service that already exists.
MobAdsNetwork::MobAdsNetwork() {
    const AdsConfig& config = AdsConfig::active();
    BannerID = config.bannerId;
    RewardedVideoId = config.rewardedId;
    PackageName = config.packageName;
    InterstitialIds = config.interstitialIds;
}

std::shared_ptr<AdsSdk> MobAdsNetwork::sdk() const {
    return AdsSdk::current();
}

// Says only that the device has some connection, not that an advert can be fetched.
bool MobAdsNetwork::online() {
    return engine::Platform::current().reachability() !=
           engine::Platform::Reachability::NotReachable;
}

// The first service to wake claims `instance` and survives scene loads. A later one, brought in by
// another scene, destroys its whole object, so nothing else that must live on should share that
// object.
void MobAdsNetwork::awake() {
    if (!instance) {
        object().scene().keepAcrossLoads(object());
        instance = handleAs<MobAdsNetwork>();
    } else if (instance.get() != this) {
        // Set before the destroy, so that start and onDestroy of this object leave the surviving
        // service alone.
        duplicate_ = true;
        object().scene().destroy(object());
    }
}

void MobAdsNetwork::start() {
    // `instance` is used unchecked here, which relies on awake having run first.
    if (duplicate_ || instance->initialized) return;
    // An empty package name is only logged; the service carries on.
    if (PackageName.empty()) {
        Log::error("Enter a valid package name in inspector view!");
    } else {
        Log::info("Package Name IS :" + PackageName);
    }
}

void MobAdsNetwork::update() {
    if (instance.get() == this) sdk()->dispatchPending();
}

// The instance check comes first, so a duplicate never asks the SDK.
bool MobAdsNetwork::animating() const {
    return instance.get() == this && sdk()->busy();
}

void MobAdsNetwork::onDestroy() {
    if (duplicate_ || instance.get() != this) return;
    // The service owns the SDK objects; it goes only when the app ends.
    bannerEvents_.clear();
    interstitialEvents_.clear();
    rewardedEvents_.clear();
    // The event lists are already empty at this point, so nothing a unit sends while it is
    // destroyed comes back to this half-dismantled object.
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    // Released last; after this a new service may claim the place in awake.
    instance.reset();
}

void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    if (!online()) {
        // Offline, the attempt is put off and this call returns; the routine calls InitializeAds
        // again by itself.
        startRoutine(retryInitialization());
        return;
    }
    auto ads = sdk();
    // The stored choice is passed on before the SDK starts. Without a stored choice nothing is
    // said to the SDK; a stored 1 means yes and any other value no.
    if (engine::Prefs::hasKey(ConsentKeys::kConsentSet)) {
        ads->setMediationConsent(engine::Prefs::getInt(ConsentKeys::kConsentSet) == 1);
    }
    // `initialized` turns true only in this callback, and the first adverts are loaded there, not
    // here.
    ads->initialize(
        through(handleAs<MobAdsNetwork>(), [](MobAdsNetwork& s) { s.initializationComplete(); }));
    ads->setIosAppPauseOnBackground(true);
}

// Keeps at most one retry waiting. If InitializeAds is called offline at 0 s and again at 2 s, the
// first routine waits until 5 s and tries again, while the second finds `initializedCalled` set
// and ends.
engine::Routine MobAdsNetwork::retryInitialization() {
    if (initializedCalled) {
        co_await engine::waitRealSeconds(0);
        co_return;
    }
    initializedCalled = true;
    co_await engine::waitRealSeconds(5);
    // Lowered before the new attempt: if the device is still offline, InitializeAds starts another
    // routine, which would give up at once on finding the flag still up.
    initializedCalled = false;
    InitializeAds();
}

void MobAdsNetwork::initializationComplete() {
    // Set before the loads, because showBanner and HideBanner, which the banner's loaded event
    // calls, do nothing to the view until it is true.
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // Matches unit 0, loaded just above, so the next load in turn takes unit 1.
    interstitialCounter = 0;
}

AdRequest MobAdsNetwork::CreateAdRequest() const {
    AdRequestBuilder builder;
    builder.addKeyword("game");
    // With no stored choice the default 0 applies, so the extra is left out only after an explicit
    // 1.
    if (engine::Prefs::getInt(ConsentKeys::kConsentSet, 0) != 1) builder.addExtra("npa", "1");
    return builder.build();
}

AMPosition MobAdsNetwork::bannerPositionForCurrentScene() {
    std::string scene;
    // The host's own answer, when it gives one, wins over the engine's scene name. With neither,
    // the name stays empty.
    if (AdsHost::sceneShown) {
        scene = AdsHost::sceneShown();
    } else if (engine::Engine::exists()) {
        scene = engine::Engine::instance().sceneName();
    }
    // The test for an empty name keeps an unknown scene at the top even if no bottom scene has
    // been set, when both names would be empty and so equal.
    return !scene.empty() && scene == AdsHost::bottomBannerScene ? AMPosition::Bottom
                                                                 : AMPosition::Top;
}

// Replaces the banner with a fresh one. The position is chosen at creation, so a banner keeps its
// place after a scene change until this runs again.
void MobAdsNetwork::loadBanner() {
    bannerEvents_.clear();
    if (bannerView) bannerView->destroy();
    const AdPosition position = bannerPositionForCurrentScene() == AMPosition::Bottom
                                    ? AdPosition::Bottom
                                    : AdPosition::Top;
    bannerView = sdk()->createBanner(BannerID, position);
    const auto self = handleAs<MobAdsNetwork>();
    AdUnit& b = *bannerView;
    bannerEvents_.push_back(
        b.OnAdLoaded.connect(through(self, [](MobAdsNetwork& s) { s.HandleAdLoaded(); })));
    bannerEvents_.push_back(b.OnAdFailedToLoad.connect(
        through(self, [](MobAdsNetwork& s, const std::string& m) { s.HandleAdFailedToLoad(m); })));
    bannerEvents_.push_back(
        b.OnAdOpening.connect(through(self, [](MobAdsNetwork& s) { s.HandleAdOpened(); })));
    bannerEvents_.push_back(
        b.OnAdClosed.connect(through(self, [](MobAdsNetwork& s) { s.HandleAdClosed(); })));
    bannerEvents_.push_back(b.OnAdLeavingApplication.connect(
        through(self, [](MobAdsNetwork& s) { s.HandleAdLeftApplication(); })));
    // Requested only after all handlers are connected, so that an early answer is not missed.
    bannerView->loadAd(CreateAdRequest());
}

// Records the wish first, then acts on it as far as possible: an existing banner is shown if the
// SDK is ready, and a missing one is loaded and shown later by HandleAdLoaded.
void MobAdsNetwork::showBanner() {
    statusOfBanner = BannerStatus::Show;
    if (bannerView) {
        if (initialized) bannerView->show();
    } else {
        loadBanner();
    }
}

void MobAdsNetwork::HideBanner() {
    // Kept even when there is no banner to hide yet, so that one still loading is hidden when it
    // arrives.
    statusOfBanner = BannerStatus::Hide;
    if (initialized && bannerView) bannerView->hide();
}

void MobAdsNetwork::HandleAdLoaded() {
    Log::info("HandleAdLoaded event received");
    // Applies the latest wish to the banner that has just arrived. If HideBanner was called while
    // it loaded, it is hidden here instead of popping up.
    if (statusOfBanner == BannerStatus::Hide) {
        HideBanner();
    } else {
        showBanner();
    }
}

void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
    Log::info("HandleFailedToReceiveAd event received with message: " + message);
}

void MobAdsNetwork::HandleAdOpened() {
    Log::info("HandleAdOpened event received");
}
void MobAdsNetwork::HandleAdClosed() {
    Log::info("HandleAdClosed event received");
}
void MobAdsNetwork::HandleAdLeftApplication() {
    Log::info("HandleAdLeftApplication event received");
}

// Loads one given unit, replacing the current one. An `id` out of range, such as -1 or 3 with
// three units, falls through to the next in turn. The two overloads call each other, but not
// endlessly: the other one stops on an empty list and otherwise passes a valid index.
void MobAdsNetwork::LoadInterstitial(std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= InterstitialIds.size()) {
        // The next unit in turn; says so when there is none at all.
        LoadInterstitial();
        return;
    }
    // Disconnect first, then destroy, so the old unit's last events are not taken for the new
    // one's.
    unsubscribeInterstitial();
    if (interstitial) interstitial->destroy();
    interstitial = sdk()->createInterstitial(InterstitialIds[static_cast<std::size_t>(id)]);
    const auto self = handleAs<MobAdsNetwork>();
    AdUnit& i = *interstitial;
    interstitialEvents_.push_back(i.OnAdLoaded.connect(
        through(self, [](MobAdsNetwork& s) { s.HandleInterstitialLoaded(); })));
    interstitialEvents_.push_back(
        i.OnAdFailedToLoad.connect(through(self, [](MobAdsNetwork& s, const std::string& m) {
            s.HandleInterstitialFailedToLoad(m);
        })));
    interstitialEvents_.push_back(i.OnAdOpening.connect(
        through(self, [](MobAdsNetwork& s) { s.HandleInterstitialOpened(); })));
    interstitialEvents_.push_back(i.OnAdClosed.connect(
        through(self, [](MobAdsNetwork& s) { s.HandleInterstitialClosed(); })));
    interstitialEvents_.push_back(i.OnAdLeavingApplication.connect(
        through(self, [](MobAdsNetwork& s) { s.HandleInterstitialLeftApplication(); })));
    interstitial->loadAd(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
    if (InterstitialIds.empty()) {
        Log::error("ads: no interstitial unit id is set; no interstitial is loaded");
        return;
    }
    // Steps on before loading. With three units and the counter at 0, the calls load 1, 2, then 0
    // again; with a single unit the counter goes to 1, wraps to 0 and the same unit is loaded
    // anew.
    ++interstitialCounter;
    // The check for a negative value has to come before the cast, which would turn it into a huge
    // unsigned number.
    if (interstitialCounter < 0 ||
        static_cast<std::size_t>(interstitialCounter) >= InterstitialIds.size()) {
        interstitialCounter = 0;
    }
    LoadInterstitial(interstitialCounter);
}

bool MobAdsNetwork::interstitialReady() {
    const MobAdsNetwork* net = instance.get();
    return net && net->initialized && interstitial && interstitial->isLoaded();
}

// Shows an advert only if one is loaded already. Otherwise this call shows nothing and just starts
// loading the next unit, so a later call can succeed.
void MobAdsNetwork::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    if (online() && initialized) LoadInterstitial();
}

void MobAdsNetwork::unsubscribeInterstitial() {
    interstitialEvents_.clear();
}

void MobAdsNetwork::HandleInterstitialLoaded() {
    Log::info("HandleInterstitialLoaded event received");
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + message);
    // No new load is started from here; the next ShowInterstitial that finds nothing loaded moves
    // on to the next unit.
    unsubscribeInterstitial();
}

void MobAdsNetwork::HandleInterstitialOpened() {
    Log::info("HandleInterstitialOpened event received");
}

void MobAdsNetwork::HandleInterstitialClosed() {
    Log::info("HandleInterstitialClosed event received");
    unsubscribeInterstitial();
    // Loads the next unit as soon as this one closes, to have it ready for the next break.
    LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLeftApplication() {
    Log::info("HandleInterstitialLeftApplication event received");
}

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    // The old unit's connections go before the unit itself is replaced. There is no destroy call
    // as for the other two kinds; the assignment lets go of the old one.
    rewardedEvents_.clear();
    rewardedAd = sdk()->createRewarded(RewardedVideoId);
    const auto self = handleAs<MobAdsNetwork>();
    AdUnit& r = *rewardedAd;
    rewardedEvents_.push_back(
        r.OnAdLoaded.connect(through(self, [](MobAdsNetwork& s) { s.HandleRewardedAdLoaded(); })));
    rewardedEvents_.push_back(r.OnAdFailedToLoad.connect(through(
        self, [](MobAdsNetwork& s, const std::string& m) { s.HandleRewardedAdFailedToLoad(m); })));
    rewardedEvents_.push_back(r.OnAdOpening.connect(
        through(self, [](MobAdsNetwork& s) { s.HandleRewardedAdOpening(); })));
    rewardedEvents_.push_back(r.OnAdFailedToShow.connect(through(
        self, [](MobAdsNetwork& s, const std::string& m) { s.HandleRewardedAdFailedToShow(m); })));
    // Earning the reward and closing the advert are separate events; HandleRewardedAdClosed tells
    // the two outcomes apart by the flag OnSuccess sets.
    rewardedEvents_.push_back(
        r.OnUserEarnedReward.connect(through(self, [](MobAdsNetwork& s) { s.OnSuccess(); })));
    rewardedEvents_.push_back(
        r.OnAdClosed.connect(through(self, [](MobAdsNetwork& s) { s.HandleRewardedAdClosed(); })));
    rewardedAd->loadAd(CreateAdRequest());
}

// Stores the callbacks for the events to come, replacing those of an earlier request. An advert
// that is ready is shown, and its outcome arrives later; otherwise `Fail` runs before this
// returns.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail,
                                   std::function<void()> ClosedEarly) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    closedAction = std::move(ClosedEarly);
    // Cleared for each request, so a reward from the advert before does not hide that this one was
    // closed early.
    rewardEarned_ = false;
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // Noted before the reload below, which would create an advert and make the answer always yes.
    const bool existed = rewardedAd != nullptr;
    // This load serves a later request; the present one still fails straight away.
    if (online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    // A copy: the callback may ask for another advert and replace it.
    if (auto fail = failAction) fail();
    if (existed) Log::info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::RemoveRewardedEvents() {
    rewardedEvents_.clear();
}

void MobAdsNetwork::HandleRewardedAdLoaded() {
    Log::info("RewardedAdLoaded event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
    RemoveRewardedEvents();
    Log::info("RewardedAdFailedToLoad event received with message: " + message);
}

void MobAdsNetwork::HandleRewardedAdOpening() {
    Log::info("RewardedAdOpening event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
    RemoveRewardedEvents();
    // Reached after show() was called, unlike the failure in ShowRewardedAd, and it ends the
    // request through the same callback.
    if (auto fail = failAction) fail();
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdFailedToShow event received with message: " + message);
}

void MobAdsNetwork::OnSuccess() {
    // Set before the callback and read when the advert closes, so a rewarded viewer does not get
    // the closed-early callback too.
    rewardEarned_ = true;
    if (auto success = successAction) success();
}

void MobAdsNetwork::HandleRewardedAdClosed() {
    RemoveRewardedEvents();
    // The next advert starts loading before the callback runs, so the wait for it is already under
    // way. Watched to the reward, the flag is true and `closed` is skipped; closed early, it is
    // false and `closed` runs.
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdClosed event received");
    // A copy: the callback may ask for another advert and replace it.
    if (auto closed = closedAction; closed && !rewardEarned_) closed();
}

// Without a host hook for the store page this does nothing.
void MobAdsNetwork::RateUs() {
    // A link out of the app waits for a grown-up's answer at the scene's
    // gate, which the shell holds.
    if (AdsHost::openStorePage) AdsHost::openStorePage(PackageName);
}

}  // namespace tidy
