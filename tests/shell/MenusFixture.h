#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/media/audio/AudioSource.h"
#include "engine/media/ui/Image.h"
#include "scenes/GameScenes.h"
#include "scenes/RateUsPiece.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPanelPiece.h"
#include "shell/EnableDisableItems.h"
#include "shell/MainMenuScript.h"
#include "shell/RateUsScript.h"
#include "shell/SceneTable.h"
#include "shell/SettingScript.h"
#include "tests/support/GameTestBase.h"

// The real menus (main menu, both selections, loading screen) with small
// stand-ins for every play scene: each carries the scene kit, a settings
// panel, a counting rate-us prompt and one looping sound ("Radio") of its
// own. Played headless with a fixed frame time through real input and UI
// modules, silent audio, the scripted ad SDK and an in-memory store.
struct MenusFixture : GameTestBase {
    static constexpr const char* kMenu = "1. Main Menu Scene";
    static constexpr const char* kSelection = "2. Selection Scene";
    static constexpr const char* kMinigames = "9. Minigame Selection Scene";

    void SetUp() override {
        installServices();
        sdk->setAutoFill(true);
        newRun();
        addPlayModules(true);  // physics too, as the game: the clouds leave through a trigger
    }
    // The scenes, all play scenes but the `missing` ones; the first load
    // registers them all if a test has not.
    void registerScenes(std::initializer_list<int> missing = {}) {
        registered = true;
        tidy::registerSceneFiles(engine.registry());
        for (int n = 2; n < tidy::SceneTable::kCount; ++n) {
            if (n == tidy::SceneTable::kMinigameSelection) continue;
            const std::string name(tidy::SceneTable::name(n));
            // A scene file of a scene the test plays without goes too.
            if (std::find(missing.begin(), missing.end(), n) != missing.end()) {
                engine.registry().remove(name);
                continue;
            }
            engine.registry().add(name, buildPlayScene);
        }
    }
    bool registered = false;
    void TearDown() override { uninstallAll(); }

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

    // Loads a scene at once and runs its first frame.
    void load(const std::string& name) {
        if (!registered) registerScenes();
        engine.loadSceneNow(name);
        engine.step(kFrame);
    }
    // Steps until the named scene is running, for at most `limit` seconds.
    bool stepUntilScene(const std::string& name, double limit = 10) {
        return stepUntil([&] { return engine.sceneName() == name; }, limit);
    }
    // The main menu with the privacy popup accepted and its intro done.
    void menuReady() {
        engine::Prefs::setInt("Consent", 1);
        load(kMenu);
        ASSERT_TRUE(stepUntil([&] { return menu().introFinished(); }, 12));
    }

    tidy::MainMenuScript& menu() {
        return *object("GameManager").getComponent<tidy::MainMenuScript>();
    }
    tidy::GameManager& gameManager() { return *tidy::GameManager::instance; }
    int events(std::string_view category, std::string_view kind, std::string_view text) const {
        return analytics->count(category, kind, text);
    }

    // The device's back key, down and up a frame each.
    void pressBack() {
        input->keyPressed(engine::Key::Back);
        engine.step(kFrame);
        input->keyReleased(engine::Key::Back);
        engine.step(kFrame);
    }
};
