/*
 * Sets up the services and opens the first scene of a run. Analytics and advert settings both take
 * their files from the platform's data folder. The scene choice falls back to the main menu when
 * no start scene is given or its number is not valid, so a run opens somewhere in either case.
 */
#include "shell/GameStart.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/media/app/AppOptions.h"
#include "engine/media/app/AppRunner.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/DesktopAdsSetup.h"
#include "services/analytics/JournalingAnalyticsService.h"
#include "services/analytics/SqliteAnalyticsService.h"
#include "shell/AdsHostSetup.h"
#include "shell/LoadingScene.h"
#include "shell/SavingNotice.h"
#include "shell/SceneTable.h"

namespace tidy {

void GameStart::installServices(engine::AppRunner&, const engine::AppOptions&) {
    const std::string data = engine::Platform::current().dataFolder();
    // The journaling service wraps the SQLite one and takes ownership of it, and is itself handed
    // over to AnalyticsService.
    AnalyticsService::install(std::make_unique<JournalingAnalyticsService>(
        std::make_unique<SqliteAnalyticsService>(data + "/" + SqliteAnalyticsService::kFileName)));
    AdsConfig::setActive(AdsConfig::load(data + "/" + AdsConfig::kFileName));
    DesktopAdsSetup::install();
    AdsHostSetup::install();
}

void GameStart::start(engine::AppRunner& app, const engine::AppOptions& options) {
    engine::Engine& engine = app.engine();
    // The scene comes first because the notice is installed into whatever engine.scene() returns
    // at that point.
    loadFirstScene(engine, options);
    SavingNotice::install(engine.scene());
}

void GameStart::loadFirstScene(engine::Engine& engine, const engine::AppOptions& options) {
    if (options.startScene) {
        if (SceneTable::isValid(*options.startScene)) {
            // Set before the load, since the loading screen reads this static number to know where
            // to go.
            LoadingScene::SceneNumber = *options.startScene;
            engine.loadSceneNow(std::string(SceneTable::kLoadingScene));
            return;
        }
        // A bad number is logged and control falls through to the main menu below.
        engine::Log::error("--start-scene " + std::to_string(*options.startScene) +
                           " is not a scene number (0 to 12); starting at the main menu");
    }
    engine.loadSceneNow(std::string(SceneTable::name(SceneTable::kMainMenu)));
}

}  // namespace tidy
