#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "engine/store/Prefs.h"
#include "scenes/LoadingScreenScene.h"
#include "scenes/SceneKit.h"
#include "services/MobAdsNetwork.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ScriptedAdsSdk.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "shell/GameManager.h"
#include "shell/LoadingScene.h"
#include "shell/SceneTable.h"
#include "tests/services/LogRecorder.h"

// The real loading screen between stand-in scenes (each built on the scene
// kit), with the scripted SDK answering every load at once.
struct ShellFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    engine::TestPlatform* platform = nullptr;
    tidy::MemoryAnalyticsService* analytics = nullptr;
    std::shared_ptr<tidy::ScriptedAdsSdk> sdk = std::make_shared<tidy::ScriptedAdsSdk>();
    LogRecorder log;
    engine::Engine engine;

    void SetUp() override {
        auto p = std::make_unique<engine::TestPlatform>();
        platform = p.get();
        engine::Platform::install(std::move(p));
        engine::Prefs::install(engine::PrefsStore::inMemory());
        auto a = std::make_unique<tidy::MemoryAnalyticsService>();
        analytics = a.get();
        tidy::AnalyticsService::install(std::move(a));
        sdk->setAutoFill(true);
        tidy::AdsSdk::install(sdk);
        tidy::AdsConfig::setActive({});
        tidy::GameManager::resetProcessState();
        tidy::LoadingScene::SceneNumber = 0;

        tidy::registerLoadingScene(engine.registry());
        // Scene 5 is left out: a number whose scene cannot be loaded.
        for (int n = 0; n < tidy::SceneTable::kCount; ++n) {
            if (n == 5) continue;
            engine.registry().add(std::string(tidy::SceneTable::name(n)),
                                  [](engine::Scene& s) { tidy::SceneKit::build(s); });
        }
        engine.loadSceneNow(std::string(tidy::SceneTable::name(0)));
        engine.step(kFrame);
    }
    void TearDown() override {
        tidy::AdsSdk::install(nullptr);
        tidy::AnalyticsService::install(nullptr);
        engine::Prefs::install(nullptr);
    }

    void setOnline(bool on) {
        platform->setReachability(on ? engine::Platform::Reachability::LocalNetwork
                                     : engine::Platform::Reachability::NotReachable);
    }
    // The ad service, started, with its first adverts loaded.
    tidy::MobAdsNetwork& startAds() {
        auto& net = engine.scene().create("MobAdsNetwork").addComponent<tidy::MobAdsNetwork>();
        engine.step(kFrame);
        net.InitializeAds();
        sdk->completeInitialization();
        engine.stepFrames(2, kFrame);
        EXPECT_TRUE(net.initialized);
        tidy::GameManager::mobAdsInitialized = true;
        return net;
    }
    // Asks for the loading screen and steps into its first frame.
    tidy::LoadingScene& enterLoading(int target) {
        tidy::LoadingScene::LoadScene(target);
        engine.stepFrames(2, kFrame);
        EXPECT_EQ(engine.sceneName(), "LoadingScene");
        auto* loading = engine.scene().find("LoadingScene")->getComponent<tidy::LoadingScene>();
        return *loading;
    }
    engine::Object* find(const char* name) { return engine.scene().find(name); }
    int interstitialsShown() const {
        return analytics->count("Loading", "Interstitial", "Interstitial Ad Shown");
    }
    // Steps until the loading screen has been left (or a limit passed).
    void stepUntilLeft(double limitSeconds = 5.0) {
        for (double t = 0; t < limitSeconds && engine.sceneName() == "LoadingScene"; t += kFrame) {
            engine.step(kFrame);
        }
    }
};
