#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/CoinCollectionSystem.h"
#include "economy/ItemUnlockingScript.h"
#include "economy/RewardedVideoScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/render/Camera.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/media/ui/UIRect.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "engine/store/Prefs.h"
#include "scenes/EconomyTestScene.h"
#include "scenes/LoadingScreenScene.h"
#include "services/MobAdsNetwork.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ScriptedAdsSdk.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "shell/EnableDisableItems.h"
#include "shell/GameManager.h"
#include "shell/LoadingScene.h"

// The economy's test scene, played headless with a fixed frame time: real
// input and UI modules, silent audio whose coin clips last long enough to be
// counted, the scripted ad SDK and an in-memory store.
struct EconomyFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kScene = "EconomyTestScene";

    engine::TestPlatform* platform = nullptr;
    tidy::MemoryAnalyticsService* analytics = nullptr;
    engine::AudioSystem* audio = nullptr;
    engine::InputModule* input = nullptr;
    std::shared_ptr<tidy::ScriptedAdsSdk> sdk = std::make_shared<tidy::ScriptedAdsSdk>();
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
        engine::Time::setTimeScale(1);

        auto in = std::make_unique<engine::InputModule>();
        input = in.get();
        engine.addModule(std::move(in));
        engine.addModule(std::make_unique<engine::UIEventSystem>());
        engine::AudioSystem::Options options;
        options.silent = true;
        auto sound = std::make_unique<engine::AudioSystem>(options);
        audio = sound.get();
        engine.addModule(std::move(sound));
        // Long enough that none ends during a test, so every play is counted.
        for (const char* clip : {"coinSound", "coinRewardedSound", "unlockSound"}) {
            audio->addClip(clip, tone(60));
        }

        tidy::registerEconomyTestScene(engine.registry());
        tidy::registerLoadingScene(engine.registry());
        engine.registry().add("10. Ball Labyrinth Scene", [](engine::Scene&) {});
        load();
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        tidy::AdsSdk::install(nullptr);
        tidy::AnalyticsService::install(nullptr);
        engine::Prefs::install(nullptr);
        engine::Platform::install(nullptr);
        engine::Input::reset();
    }

    static engine::PcmClip tone(double seconds) {
        engine::PcmClip c;
        c.samples.assign(static_cast<std::size_t>(seconds * c.sampleRate) * 2, 500);
        return c;
    }

    // (Re-)enters the test scene and runs its first frame.
    void load() {
        engine.loadSceneNow(kScene);
        engine.step(kFrame);
    }
    // A scene entered with this balance, as an earlier run left it.
    void loadWithBalance(std::int32_t coins) {
        engine::Prefs::commit({{"StarterCoinGiven", 1}, {"CurrentCoinAmount", coins}});
        load();
    }

    tidy::CoinCollectionSystem& wallet() { return *tidy::CoinCollectionSystem::instance; }
    tidy::EnableDisableItems& hudLock() { return *tidy::EnableDisableItems::instance; }
    tidy::ItemUnlockingScript& unlocking() {
        return *find("Shop")->getComponent<tidy::ItemUnlockingScript>();
    }
    tidy::RewardedVideoScript& video() {
        return *find("Shop")->getComponent<tidy::RewardedVideoScript>();
    }
    engine::Object* find(const char* name) { return engine.scene().find(name); }
    engine::Object& object(const char* name) {
        engine::Object* o = find(name);
        if (!o) ADD_FAILURE() << "no active object " << name;
        return *o;
    }
    std::string counter() { return object("CoinTextObject").getComponent<engine::Text>()->text(); }
    engine::Text& risingText() {
        return *object("AmountAddOrSubractText").getComponent<engine::Text>();
    }
    engine::Button& button(const char* name) {
        return *object(name).getComponent<engine::Button>();
    }
    static std::int32_t stored(const std::string& key) { return engine::Prefs::getInt(key); }

    // A finger down and up on a screen point (bottom-left origin), a frame each.
    void tapAt(engine::Vec2 screen) {
        input->pointerPressed(0, screen);
        engine.step(kFrame);
        input->pointerReleased(0, screen);
        engine.step(kFrame);
    }
    void tap(const char* name) {
        tapAt(object(name).getComponent<engine::UIRect>()->screenRect().center);
    }
    void tapWorld(const char* name) {
        const engine::Vec3 at = object(name).transform().position();
        tapAt(engine::Camera::main()->worldToScreen(at));
    }
    void stepFor(double seconds) { engine.stepFor(seconds, kFrame); }
    // Until every animated change has landed and its text has faded.
    void settle() { stepFor(5.0); }
};
