#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "engine/store/Prefs.h"
#include "services/MobAdsNetwork.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ScriptedAdsSdk.h"
#include "shell/GameManager.h"
#include "shell/LoadingScene.h"
#include "tests/services/LogRecorder.h"

// A scene holding the ad service over the scripted SDK, on a test device
// that is online unless a test says otherwise.
struct AdServiceFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    engine::TestPlatform* platform = nullptr;
    std::shared_ptr<tidy::ScriptedAdsSdk> sdk = std::make_shared<tidy::ScriptedAdsSdk>();
    LogRecorder log;
    // Last, so that the scene goes first.
    engine::Engine engine;
    tidy::MobAdsNetwork* net = nullptr;

    void SetUp() override {
        auto p = std::make_unique<engine::TestPlatform>();
        platform = p.get();
        engine::Platform::install(std::move(p));
        engine::Prefs::install(engine::PrefsStore::inMemory());
        tidy::AdsSdk::install(sdk);
        tidy::AdsConfig::setActive({});
        tidy::GameManager::resetProcessState();
        tidy::LoadingScene::SceneNumber = 0;
        engine.registry().add("Ads", [](engine::Scene& s) {
            s.create("MobAdsNetwork").addComponent<tidy::MobAdsNetwork>();
        });
        engine.registry().add("Other", [](engine::Scene&) {});
        engine.registry().add("13. Car Rush Minigame Scene", [](engine::Scene&) {});
        engine.registry().add("LoadingScene", [](engine::Scene&) {});
        engine.loadSceneNow("Ads");
        engine.step(kFrame);
        net = tidy::MobAdsNetwork::instance.get();
        ASSERT_NE(net, nullptr);
    }
    void TearDown() override {
        tidy::AdsSdk::install(nullptr);
        engine::Prefs::install(nullptr);
    }

    void setOnline(bool on) {
        platform->setReachability(on ? engine::Platform::Reachability::LocalNetwork
                                     : engine::Platform::Reachability::NotReachable);
    }
    // Initialised, with the first adverts asked for but none loaded yet.
    void ready() {
        net->InitializeAds();
        sdk->completeInitialization();
        engine.step(kFrame);
        ASSERT_TRUE(net->initialized);
    }
    // Raises an event of the newest advert of that format and delivers it.
    void fire(tidy::AdFormat format, tidy::AdEvent event, std::string message = {}) {
        auto unit = sdk->last(format);
        ASSERT_NE(unit, nullptr);
        sdk->fire(unit, event, std::move(message));
        engine.step(kFrame);
    }
    std::string lastLoadedUnit(tidy::AdFormat format) const {
        const auto* call = sdk->lastCall("load", format);
        return call ? call->unitId : std::string();
    }
};
