#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/render/Camera.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/media/ui/UIRect.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "engine/store/Prefs.h"
#include "scenes/LoadingScreenScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MinigameSelectionScene.h"
#include "scenes/RateUsPiece.h"
#include "scenes/SceneKit.h"
#include "scenes/SelectionScene.h"
#include "scenes/SettingsPanelPiece.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ScriptedAdsSdk.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "shell/EnableDisableItems.h"
#include "shell/GameManager.h"
#include "shell/LoadingScene.h"
#include "shell/MainMenuScript.h"
#include "shell/RateUsScript.h"
#include "shell/SceneTable.h"
#include "shell/SettingScript.h"

// The real menus (main menu, both selections, loading screen) with small
// stand-ins for every play scene: each carries the scene kit, a settings
// panel, a counting rate-us prompt and one looping sound ("Radio") of its
// own. Played headless with a fixed frame time through real input and UI
// modules, silent audio, the scripted ad SDK and an in-memory store.
struct MenusFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kMenu = "1. Main Menu Scene";
    static constexpr const char* kSelection = "2. Selection Scene";
    static constexpr const char* kMinigames = "9. Minigame Selection Scene";

    engine::TestPlatform* platform = nullptr;
    tidy::MemoryAnalyticsService* analytics = nullptr;
    engine::InputModule* input = nullptr;
    engine::AudioSystem* audio = nullptr;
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
        newRun();

        auto in = std::make_unique<engine::InputModule>();
        input = in.get();
        engine.addModule(std::move(in));
        engine.addModule(std::make_unique<engine::UIEventSystem>());
        engine::AudioSystem::Options options;
        options.silent = true;
        auto sound = std::make_unique<engine::AudioSystem>(options);
        audio = sound.get();
        engine.addModule(std::move(sound));
    }
    // The scenes, all play scenes but the `missing` ones; the first load
    // registers them all if a test has not.
    void registerScenes(std::initializer_list<int> missing = {}) {
        registered = true;
        tidy::registerLoadingScene(engine.registry());
        tidy::registerMainMenuScene(engine.registry());
        tidy::registerSelectionScene(engine.registry());
        tidy::registerMinigameSelectionScene(engine.registry());
        for (int n = 2; n < tidy::SceneTable::kCount; ++n) {
            if (n == tidy::SceneTable::kMinigameSelection) continue;
            if (std::find(missing.begin(), missing.end(), n) != missing.end()) continue;
            engine.registry().add(std::string(tidy::SceneTable::name(n)), buildPlayScene);
        }
    }
    bool registered = false;
    void TearDown() override {
        engine::Time::setTimeScale(1);
        tidy::AdsSdk::install(nullptr);
        tidy::AnalyticsService::install(nullptr);
        engine::Prefs::install(nullptr);
        engine::Platform::install(nullptr);
        engine::Input::reset();
    }

    // Every process-wide field back to its first value, as at a new start
    // of the app (the store is kept).
    static void newRun() {
        tidy::GameManager::resetProcessState();
        tidy::LoadingScene::SceneNumber = 0;
        tidy::MainMenuScript::bgMusic.reset();
        tidy::RateUsScript::iterationCounter = 4;
        tidy::RateUsScript::instance.reset();
        tidy::SettingScript::instance.reset();
        engine::Time::setTimeScale(1);
    }

    static void buildPlayScene(engine::Scene& scene) {
        tidy::SceneKit::Parts kit = tidy::SceneKit::build(scene);
        engine::Object& hudButton =
            tidy::SceneKit::uiObject(scene, kit.canvas, "HudButton", {0, -250}, {120, 120});
        hudButton.addComponent<engine::Image>();
        hudButton.addComponent<engine::Button>();
        kit.hud.buttons.emplace_back(hudButton);
        tidy::SettingsPanelPiece::Options options;
        options.hud = &kit.hud;
        tidy::SettingsPanelPiece::add(scene, kit.canvas, options);
        tidy::RateUsPiece::add(scene, true);
        auto& radio = scene.create("Radio").addComponent<engine::AudioSource>();
        radio.setClip(engine::AudioClip::named("storyMusic"));
        radio.setLoop(true);
        radio.setPlayOnAwake(true);
    }

    void setOnline(bool on) {
        platform->setReachability(on ? engine::Platform::Reachability::LocalNetwork
                                     : engine::Platform::Reachability::NotReachable);
    }

    // Loads a scene at once and runs its first frame.
    void load(const std::string& name) {
        if (!registered) registerScenes();
        engine.loadSceneNow(name);
        engine.step(kFrame);
    }
    void stepFor(double seconds) { engine.stepFor(seconds, kFrame); }
    // Steps until the named scene is running, for at most `limit` seconds.
    bool stepUntilScene(const std::string& name, double limit = 10) {
        for (double t = 0; t < limit; t += kFrame) {
            if (engine.sceneName() == name) return true;
            engine.step(kFrame);
        }
        return engine.sceneName() == name;
    }
    // The main menu with the privacy popup accepted and its intro done.
    void menuReady() {
        engine::Prefs::setInt("Consent", 1);
        load(kMenu);
        for (double t = 0; t < 12 && !menu().introFinished(); t += kFrame) engine.step(kFrame);
        ASSERT_TRUE(menu().introFinished());
    }

    engine::Object* find(const std::string& name) { return engine.scene().find(name); }
    engine::Object& object(const std::string& name) {
        engine::Object* o = find(name);
        if (!o) ADD_FAILURE() << "no active object " << name;
        return *o;
    }
    tidy::MainMenuScript& menu() {
        return *object("GameManager").getComponent<tidy::MainMenuScript>();
    }
    tidy::GameManager& gameManager() { return *tidy::GameManager::instance; }
    engine::Button& button(const std::string& name) {
        return *object(name).getComponent<engine::Button>();
    }
    int events(std::string_view category, std::string_view kind, std::string_view text) const {
        return analytics->count(category, kind, text);
    }

    // A finger down and up on a screen point (bottom-left origin), a frame each.
    void tapAt(engine::Vec2 screen) {
        input->pointerPressed(0, screen);
        engine.step(kFrame);
        input->pointerReleased(0, screen);
        engine.step(kFrame);
    }
    // The device's back key, down and up a frame each.
    void pressBack() {
        input->keyPressed(engine::Key::Back);
        engine.step(kFrame);
        input->keyReleased(engine::Key::Back);
        engine.step(kFrame);
    }
    void tap(const std::string& name) {
        tapAt(object(name).getComponent<engine::UIRect>()->screenRect().center);
    }
    void tapWorld(engine::Vec3 at) { tapAt(engine::Camera::main()->worldToScreen(at)); }
    void tapWorld(const std::string& name) { tapWorld(object(name).transform().position()); }
};
