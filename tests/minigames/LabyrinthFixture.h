#pragma once

#include <cstdint>
#include <string>

#include "economy/CoinCollectionSystem.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/physics/Rigidbody2D.h"
#include "minigames/MazeControllerScript.h"
#include "scenes/GameScenes.h"
#include "shell/RateUsScript.h"
#include "shell/SceneTable.h"
#include "tests/support/GameTestBase.h"
#include "tests/support/PieceScene.h"

// The real labyrinth scene played headless with a fixed frame time: real
// input and UI, silent audio, the scripted ad SDK, an in-memory store, and
// stand-ins for the scenes it leaves for.
struct LabyrinthFixture : GameTestBase {
    static constexpr const char* kScene = "10. Ball Labyrinth Scene";

    void SetUp() override {
        installServices();
        // The rate-us prompt would pause the game on every fifth start.
        engine::Prefs::commit({{tidy::RateUsScript::kRatedKey, 1}});
        sdk->setAutoFill(true);
        engine::Input::reset();

        addPlayModules(/*withPhysics=*/true);
        // Long enough that none ends during a test.
        for (const char* clip :
             {"ballRollLoop", "labyrinthMusic", "coinSound", "coinRewardedSound"}) {
            audio->addClip(clip, tone(60));
        }

        tidy::registerSceneFiles(engine.registry());
        for (int n : {tidy::SceneTable::kMainMenu, tidy::SceneTable::kMinigameSelection}) {
            engine.registry().add(std::string(tidy::SceneTable::name(n)),
                                  pieceSceneBuilder(kBareScene));
        }
        load();
    }
    void TearDown() override { uninstallAll(); }

    void load() {
        engine.loadSceneNow(kScene);
        engine.step(kFrame);
    }

    std::shared_ptr<tidy::AdUnit> rewarded() { return sdk->last(tidy::AdFormat::Rewarded); }

    tidy::MazeControllerScript& maze() {
        return *engine::Camera::main()->object().getComponent<tidy::MazeControllerScript>();
    }
    bool active(const char* name) { return find(name) != nullptr; }
    engine::Object& ball() { return object("Ball"); }
    engine::Vec3 ballAt() { return ball().transform().position(); }
    engine::Rigidbody2D& body() { return *ball().getComponent<engine::Rigidbody2D>(); }
    bool rolling() { return ball().getComponent<engine::Animator>()->getBool("RotateBall"); }
    bool rumbling() { return ball().getComponent<engine::AudioSource>()->isPlaying(); }
    float fill() { return object("TimerFill").getComponent<engine::Image>()->fillAmount(); }
    float cheerAlpha() { return object("CheerText").getComponent<engine::Text>()->color().a; }
    engine::Object& winPanel() { return *object("WinPopUp").child(1); }
    engine::Object& gameoverPanel() { return *object("GameoverPopUp").child(1); }
    bool winShowing() {
        return winPanel().transform().localScale().x > 0.64f && active("WinPopUp");
    }
    static std::int32_t coins() { return engine::Prefs::getInt("CurrentCoinAmount"); }
    int failures() {
        return analytics->count("MiniGame", "LevelFailed", std::string(kScene) + " Failed");
    }

    void tilt(float x, float y) { engine::Input::setAccelerationOverride(engine::Vec3{x, y, -1}); }

    // Play begins: the instructions closed with their button, the device
    // held level (pressing Go takes the angle it is held at as level).
    void play() {
        tilt(0, 0);
        engine.step(kFrame);
        tap("PlayButton");
    }
    // The ball set down beside the goal, rolling into it.
    void rollIntoGoal() {
        tilt(-0.5f, 0);
        ball().transform().setPosition({-5.6f, 1.2f, 0});
        stepFor(0.6);
    }
    // Won, with the win popup grown and its buttons pressable.
    void win() {
        play();
        rollIntoGoal();
        stepFor(5.0);
        ASSERT_TRUE(winShowing());
        tilt(0, 0);
    }
    // Steps until the scene is no longer the labyrinth, at most `limit` s;
    // the seconds that took.
    double stepUntilLeft(double limit) {
        double t = 0;
        while (t < limit && engine.sceneName() == kScene) {
            engine.step(kFrame);
            t += kFrame;
        }
        return t;
    }
};
