#include "economy/EconomyTestBench.h"

#include <memory>

#include "economy/CoinCollectionSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/scenefile/FieldTable.h"
#include "services/MobAdsNetwork.h"
#include "services/ads/DesktopAdsSdk.h"
#include "services/ads/DesktopAdsSetup.h"
#include "services/analytics/JournalingAnalyticsService.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "shell/EnableDisableItems.h"

namespace tidy {

namespace {

// Opened by name from the command line, the game skips its usual start and
// with it the advert stand-in and the analytics journal that input scripts
// check. Only then (a bare desktop SDK, no journal) are they set up here;
// a test's own SDK and a normal run are left alone.
void setUpDesktopServicesIfMissing() {
    if (JournalingAnalyticsService::installed()) return;
    if (!std::dynamic_pointer_cast<DesktopAdsSdk>(AdsSdk::current())) return;
    AnalyticsService::install(
        std::make_unique<JournalingAnalyticsService>(std::make_unique<MemoryAnalyticsService>()));
    DesktopAdsSetup::install();
}

}  // namespace

void EconomyTestBench::declareFields(engine::FieldTable<EconomyTestBench>& t) {
    t.field("earned", &EconomyTestBench::earned).field("hud", &EconomyTestBench::hud);
    t.method("Wiggle", &EconomyTestBench::Wiggle).method("Earn", &EconomyTestBench::Earn);
}

void EconomyTestBench::awake() {
    setUpDesktopServicesIfMissing();
    // The ad service normally comes from the main menu; a run that starts
    // here needs its own (a second one removes itself).
    if (MobAdsNetwork::instance) return;
    auto& ads = object().scene().create("MobAdsNetwork").addComponent<MobAdsNetwork>();
    // Started as the main menu starts it, so that the video offer has an
    // advert to show.
    ads.invoke("InitializeAds", 0.0f, [h = ads.handleAs<MobAdsNetwork>()] {
        if (h) h->InitializeAds();
    });
}

void EconomyTestBench::Wiggle(engine::Object& toy) {
    toy.transform().setLocalScale(1.15f);
    engine::Tweens::scale(toy, 1.0f, 0.3f);
}

void EconomyTestBench::Earn() {
    CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get();
    EnableDisableItems* lock = hud.get();
    if (!wallet || !lock) return;
    lock->DisableInteractiveItems();
    wallet->ShowOnDisplay(earned, true);
}

}  // namespace tidy
