/*
 * Passes each button of an ad test panel on to the shared MobAdsNetwork, and does nothing with the
 * ads when no such service exists. Rewarded adverts report back through two callbacks, which raise
 * a counter and show it in a text field if one is set.
 */
#include "services/AdsCallingScript.h"

#include <string>

#include "services/MobAdsNetwork.h"

namespace tidy {

void AdsCallingScript::InitializeAds() {
    if (auto* ads = MobAdsNetwork::instance.get()) ads->InitializeAds();
    if (auto* t = successCount.get()) t->setText("0");
    if (auto* t = failCOunt.get()) t->setText("0");
}

void AdsCallingScript::ShowIntersitial() {
    if (auto* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (auto* ads = MobAdsNetwork::instance.get()) ads->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (auto* ads = MobAdsNetwork::instance.get()) ads->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    auto* ads = MobAdsNetwork::instance.get();
    if (!ads) return;
    // The answer can come long after the call, when this panel may be gone, so the callbacks hold
    // a handle instead of `this`.
    const auto self = handleAs<AdsCallingScript>();
    ads->ShowRewardedAd(
        [self] {
            if (auto* s = self.get()) s->RewardSuccessfull();
        },
        [self] {
            if (auto* s = self.get()) s->RewardFailed();
        });
}

void AdsCallingScript::RewardSuccessfull() {
    ++success;
    if (auto* t = successCount.get()) t->setText(std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
    ++fails;
    if (auto* t = failCOunt.get()) t->setText(std::to_string(fails));
}

}  // namespace tidy
