#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/CoinCollectionSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/input/Input.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "engine/store/Prefs.h"
#include "minigames/MazeControllerScript.h"
#include "scenes/BallLabyrinthScene.h"
#include "scenes/LoadingScreenScene.h"
#include "scenes/SceneKit.h"
#include "services/MobAdsNetwork.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ScriptedAdsSdk.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "shell/GameManager.h"
#include "shell/LoadingScene.h"
#include "shell/RateUsScript.h"
#include "shell/SceneTable.h"

// The real labyrinth scene played headless with a fixed frame time: real
// input and UI, silent audio, the scripted ad SDK, an in-memory store, and
// stand-ins for the scenes it leaves for.
struct LabyrinthFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kScene = "10. Ball Labyrinth Scene";

    engine::TestPlatform* platform = nullptr;
    tidy::MemoryAnalyticsService* analytics = nullptr;
    engine::InputModule* input = nullptr;
    std::shared_ptr<tidy::ScriptedAdsSdk> sdk = std::make_shared<tidy::ScriptedAdsSdk>();
    engine::Engine engine;

    void SetUp() override {
        auto p = std::make_unique<engine::TestPlatform>();
        platform = p.get();
        engine::Platform::install(std::move(p));
        engine::Prefs::install(engine::PrefsStore::inMemory());
        // The rate-us prompt would pause the game on every fifth start.
        engine::Prefs::commit({{tidy::RateUsScript::kRatedKey, 1}});
        auto a = std::make_unique<tidy::MemoryAnalyticsService>();
        analytics = a.get();
        tidy::AnalyticsService::install(std::move(a));
        sdk->setAutoFill(true);
        tidy::AdsSdk::install(sdk);
        tidy::AdsConfig::setActive({});
        tidy::GameManager::resetProcessState();
        tidy::LoadingScene::SceneNumber = 0;
        engine::Time::setTimeScale(1);
        engine::Input::reset();

        auto in = std::make_unique<engine::InputModule>();
        input = in.get();
        engine.addModule(std::move(in));
        engine.addModule(std::make_unique<engine::UIEventSystem>());
        engine.addModule(std::make_unique<engine::PhysicsWorld>());
        engine::AudioSystem::Options options;
        options.silent = true;
        auto sound = std::make_unique<engine::AudioSystem>(options);
        // Long enough that none ends during a test.
        for (const char* clip :
             {"ballRollLoop", "labyrinthMusic", "coinSound", "coinRewardedSound"}) {
            sound->addClip(clip, tone(60));
        }
        engine.addModule(std::move(sound));

        tidy::registerBallLabyrinthScene(engine.registry());
        tidy::registerLoadingScene(engine.registry());
        for (int n : {tidy::SceneTable::kMainMenu, tidy::SceneTable::kMinigameSelection}) {
            engine.registry().add(std::string(tidy::SceneTable::name(n)),
                                  [](engine::Scene& s) { tidy::SceneKit::build(s); });
        }
        load();
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        engine::Input::reset();
        tidy::AdsSdk::install(nullptr);
        tidy::AnalyticsService::install(nullptr);
        engine::Prefs::install(nullptr);
        engine::Platform::install(nullptr);
    }

    static engine::PcmClip tone(double seconds) {
        engine::PcmClip c;
        c.samples.assign(static_cast<std::size_t>(seconds * c.sampleRate) * 2, 500);
        return c;
    }

    void load() {
        engine.loadSceneNow(kScene);
        engine.step(kFrame);
    }

    // The ad service as the main menu leaves it: started, adverts loaded.
    tidy::MobAdsNetwork& startAds() {
        auto& net = engine.scene().create("MobAdsNetwork").addComponent<tidy::MobAdsNetwork>();
        engine.step(kFrame);
        net.InitializeAds();
        sdk->completeInitialization();
        engine.stepFrames(2, kFrame);
        tidy::GameManager::mobAdsInitialized = true;
        return net;
    }
    std::shared_ptr<tidy::AdUnit> rewarded() { return sdk->last(tidy::AdFormat::Rewarded); }
    void setOnline(bool on) {
        platform->setReachability(on ? engine::Platform::Reachability::LocalNetwork
                                     : engine::Platform::Reachability::NotReachable);
    }

    tidy::MazeControllerScript& maze() {
        return *engine::Camera::main()->object().getComponent<tidy::MazeControllerScript>();
    }
    engine::Object* find(const char* name) { return engine.scene().find(name); }
    engine::Object& object(const char* name) {
        engine::Object* o = find(name);
        if (!o) ADD_FAILURE() << "no active object " << name;
        return *o;
    }
    bool active(const char* name) { return find(name) != nullptr; }
    engine::Object& ball() { return object("Ball"); }
    engine::Vec3 ballAt() { return ball().transform().position(); }
    engine::Rigidbody2D& body() { return *ball().getComponent<engine::Rigidbody2D>(); }
    bool rolling() { return ball().getComponent<engine::Animator>()->getBool("RotateBall"); }
    bool rumbling() { return ball().getComponent<engine::AudioSource>()->isPlaying(); }
    float fill() { return object("TimerFill").getComponent<engine::Image>()->fillAmount(); }
    engine::Button& button(const char* name) {
        return *object(name).getComponent<engine::Button>();
    }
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
    void tapAt(engine::Vec2 screen) {
        input->pointerPressed(0, screen);
        engine.step(kFrame);
        input->pointerReleased(0, screen);
        engine.step(kFrame);
    }
    void tap(const char* name) {
        tapAt(object(name).getComponent<engine::UIRect>()->screenRect().center);
    }
    void stepFor(double seconds) { engine.stepFor(seconds, kFrame); }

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
