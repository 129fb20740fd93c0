/*
 * Fills a progress bar over time and then opens the target scene. Callers pass the target through
 * LoadScene, which keeps it in the static SceneNumber so that it survives the change to the
 * loading scene. The bar follows game time, not real loading progress. An advert that is due is
 * asked for at the halfway mark, and the load is requested once the bar is full.
 */
#include "shell/LoadingScene.h"
#include "engine/scenefile/FieldTable.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "services/MobAdsNetwork.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/GameManager.h"
#include "shell/SceneTable.h"
#include "shell/ScreenFader.h"

namespace tidy {

void LoadingScene::LoadScene(std::int32_t sceneNumber) {
    SceneNumber = sceneNumber;
    engine::Engine::instance().loadScene(std::string(SceneTable::kLoadingScene));
}

void LoadingScene::awake() {
    engine::Platform::current().setOrientation(engine::Platform::Orientation::AutoRotation);
}

void LoadingScene::start() {
    if (auto* bar = LoadingBar.get()) bar->setFillAmount(0);
    barFilled = false;
    // Despite its name this is a rate, the share of the bar filled per second.
    LoadingTime = kFillPerSecond;

    if (GameManager::mobAdsInitialized) {
        AnalyticsReporter::EventReportAds(analyticsScenes::Loading, analyticsAdsEvents::Banner,
                                          "Banner Ad Shown");
        // The flag is static and outlives scenes, while the network object may be absent, so both
        // are checked.
        if (auto* ads = MobAdsNetwork::instance.get()) {
            ads->loadBanner();
            ads->showBanner();
        }
    }

    // Chosen once up front so that the right caption shows before the first update.
    showCaption();

    // Music is only ever unmuted here; with musicState false the source keeps its own setting.
    if (GameManager::musicState) {
        if (auto* music = object().scene().find("BGMusic")) {
            if (auto* source = music->getComponent<engine::AudioSource>()) source->setMute(false);
        }
    }

    AnalyticsReporter::EventReport(analyticsScenes::Loading, analyticsGameEvents::LoadingStart,
                                   "Loading Scene");
    interstitialLoaded = false;
}

void LoadingScene::update() {
    engine::Image* bar = LoadingBar.get();
    // A missing bar counts as full, so the screen moves on at once instead of waiting for
    // something that cannot fill.
    const float f = bar ? bar->fillAmount() : 1.0f;
    float shown = f;
    if (f < 1 && bar) {
        bar->setFillAmount(f + LoadingTime * engine::Time::deltaTime());
        shown = bar->fillAmount();
        // An advert may finish loading while the bar fills.
        if (GameManager::showAds || GameManager::showAdsOnHome) showCaption();
        // Tests the new fill, so a long frame that jumps from 40% to 70% still triggers the
        // advert.
        if (shown * 100 >= 50 && (GameManager::showAds || GameManager::showAdsOnHome)) {
            // Both flags are cleared before the request, so one loading screen does not ask again
            // on the following frames, even when there is no ad network to show anything.
            GameManager::showAds = false;
            GameManager::showAdsOnHome = false;
            AnalyticsReporter::EventReportAds(analyticsScenes::Loading,
                                              analyticsAdsEvents::Interstitial,
                                              "Interstitial Ad Shown");
            if (auto* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
        }
    } else if (!barFilled) {
        // Later updates may still run before the scene changes, and this keeps them from
        // requesting the load again.
        barFilled = true;
        if (auto* fader = ScreenFader::instance.get()) fader->FadingDirection = 1;
        loadTargetScene();
    }
    if (auto* label = percentageText.get()) {
        // Rounded to the nearest whole number: a fill of 0.456 reads 46%.
        label->setText(std::to_string(std::lround(shown * 100)) + "%");
    }
}

void LoadingScene::showCaption() {
    // "Ad coming up" only for an advert that can come: one is due and loaded.
    // Without a fill, or with no ad service, the child is told nothing false.
    const bool due = GameManager::showAds || GameManager::showAdsOnHome;
    const bool advertComing = due && MobAdsNetwork::interstitialReady();
    // The two captions are switched from one value in opposite directions, so they are not both
    // shown or both hidden when both objects exist.
    if (auto* o = adsTextObject.get()) o->setActive(advertComing);
    if (auto* o = loadingTextObject.get()) o->setActive(!advertComing);
}

void LoadingScene::loadTargetScene() {
    engine::Log::info(".....................Loading The Desired Scene.....................");
    engine::Engine& engine = engine::Engine::instance();
    const std::string_view name = SceneTable::name(SceneNumber);
    // The number must be in the scene table and its name in the engine's registry; failing either
    // leads to the main menu.
    if (!name.empty() && engine.registry().has(name)) {
        engine.loadScene(std::string(name));
        return;
    }
    // A full bar that leads nowhere would leave the child stuck: go home.
    engine::Log::error("loading screen: scene number " + std::to_string(SceneNumber) +
                       (name.empty() ? " is not in the scene table"
                                     : " (\"" + std::string(name) + "\") cannot be loaded") +
                       "; loading the main menu instead");
    engine.loadScene(std::string(SceneTable::name(SceneTable::kMainMenu)));
}

void LoadingScene::declareFields(engine::FieldTable<LoadingScene>& t) {
    t.field("LoadingBar", &LoadingScene::LoadingBar);
    t.field("percentageText", &LoadingScene::percentageText);
    t.field("loadingTextObject", &LoadingScene::loadingTextObject);
    t.field("adsTextObject", &LoadingScene::adsTextObject);
}

}  // namespace tidy
