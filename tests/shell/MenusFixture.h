#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/media/audio/AudioSource.h"
#include "engine/media/ui/Image.h"
#include "scenes/GameScenes.h"
#include "shell/EnableDisableItems.h"
#include "shell/MainMenuScript.h"
#include "shell/RateUsScript.h"
#include "shell/SceneTable.h"
#include "shell/SettingScript.h"
#include "tests/support/GameTestBase.h"
#include "tests/support/PieceScene.h"

// The real menus (main menu, both selections, loading screen) with small
// stand-ins for every play scene: each is what every scene is built on, a
// button in the HUD lock, the game's settings panel, its counting rate-us
// prompt with the grown-ups' gate, and one looping sound ("Radio") of its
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
            engine.registry().add(name, pieceSceneBuilder(kPlayScene));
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

    static constexpr const char* kPlayScene = R"(
scene = "PlayStandIn"
include = ["SceneBase"]

[[object]]
name = "HudButton"
parent = "Canvas"
position = [0, -250]
[object.UIRect]
size = [120, 120]
[object.Image]
[object.Button]

[[object]]
name = "SettingButton"
parent = "Canvas"
prefab = "RoundButton"
position = [545, 275]
[object.Image]
sprite = "ui_btn_round_sky"
[object.Button]
pressedSprite = "ui_btn_round_sky_pressed"
onClick = { target = "SettingsCanvas/Settings", method = "SettingButtonPressed" }
[object.child.Icon.Image]
sprite = "ui_icon_settings"

[[object]]
name = "SettingsCanvas"
prefab = "SettingsPanel"

[[object]]
name = "RateUsCanvas"
prefab = "RateUs"
[object.child.RateUs.RateUsScript]
parentalGate = "ParentalGateCanvas/ParentalGate"

[[object]]
name = "ParentalGateCanvas"
prefab = "ParentalGate"

[[object]]
name = "Radio"
[object.AudioSource]
clip = "storyMusic"
loop = true
playOnAwake = true

[[change]]
path = "Main Camera"
[change.EnableDisableItems]
buttons = ["Canvas/HudButton", "Canvas/SettingButton"]
)";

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
