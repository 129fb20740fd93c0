#pragma once

#include <string>
#include <utility>

#include "tests/services/LogRecorder.h"
#include "tests/support/GameTestBase.h"

// A scene holding the ad service over the scripted SDK, on a test device
// that is online unless a test says otherwise.
struct AdServiceFixture : RecordsLog, GameTestBase {
    tidy::MobAdsNetwork* net = nullptr;

    void SetUp() override {
        installServices(Analytics::LeftOut);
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
    void TearDown() override { uninstallServices(); }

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
