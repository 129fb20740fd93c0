/*
 * Fills three static hooks of AdsHost on install and empties them on uninstall. The banner scene
 * is a fixed name set once, while the two callbacks look at the running engine each time they are
 * called and so follow scene changes.
 */
#include "shell/AdsHostSetup.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "services/ads/AdsHost.h"
#include "shell/LoadingScene.h"
#include "shell/ParentalGate.h"
#include "shell/ParentalGateStoreLink.h"
#include "shell/SceneTable.h"

namespace tidy {

void AdsHostSetup::install() {
    AdsHost::sceneShown = [] {
        std::string scene;
        if (engine::Engine::exists()) scene = engine::Engine::instance().sceneName();
        // The loading screen is reported as the scene it leads to: with SceneNumber 4 the answer
        // is the name of scene 4.
        if (scene == SceneTable::kLoadingScene) {
            scene = std::string(SceneTable::name(LoadingScene::SceneNumber));
        }
        return scene;
    };
    AdsHost::bottomBannerScene = std::string(SceneTable::name(SceneTable::kCarRush));
    AdsHost::openStorePage = [](const std::string& package) {
        auto* gate = engine::Engine::instance().scene().findObjectOfType<ParentalGate>(true);
        if (!gate) {
            engine::Log::info("Store page not opened: this scene has no grown-ups' gate");
            return;
        }
        // The device's store app, on the page of the configured package.
        gate->Open([package] {
            // The package is captured by value because the reference passed in may have ended
            // before the gate runs this.
            ParentalGateStoreLink::open(ParentalGateStoreLink::kMarketAddress, package);
        });
    };
}

void AdsHostSetup::uninstall() {
    AdsHost::sceneShown = nullptr;
    AdsHost::bottomBannerScene.clear();
    AdsHost::openStorePage = nullptr;
}

}  // namespace tidy
