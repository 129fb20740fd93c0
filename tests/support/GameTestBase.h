#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/input/Input.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/ScreenBounds.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "engine/store/Prefs.h"
#include "services/MobAdsNetwork.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ScriptedAdsSdk.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "shell/AdsHostSetup.h"
#include "shell/GameManager.h"
#include "shell/LoadingScene.h"

// What a test of the game played headless stands on: the test device, an
// in-memory store, analytics kept in memory, the scripted ad SDK and an engine
// stepped with a fixed frame time, with one finger to play. A fixture puts in
// the parts it needs in its SetUp and gives them back in its TearDown.
struct GameTestBase : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;

    engine::TestPlatform* platform = nullptr;
    tidy::MemoryAnalyticsService* analytics = nullptr;  // unless left out
    engine::InputModule* input = nullptr;               // once the play modules are in
    engine::AudioSystem* audio = nullptr;               // likewise
    std::shared_ptr<tidy::ScriptedAdsSdk> sdk = std::make_shared<tidy::ScriptedAdsSdk>();
    // Last, so that the scene goes before anything it may still use.
    engine::Engine engine;

    enum class Analytics { InMemory, LeftOut };

    // The device, the store and the services, and every process-wide field
    // of the game as at a fresh start of the app.
    void installServices(Analytics with = Analytics::InMemory) {
        auto p = std::make_unique<engine::TestPlatform>();
        platform = p.get();
        engine::Platform::install(std::move(p));
        engine::Prefs::install(engine::PrefsStore::inMemory());
        if (with == Analytics::InMemory) {
            auto a = std::make_unique<tidy::MemoryAnalyticsService>();
            analytics = a.get();
            tidy::AnalyticsService::install(std::move(a));
        }
        tidy::AdsSdk::install(sdk);
        tidy::AdsConfig::setActive({});
        tidy::AdsHostSetup::install();
        tidy::GameManager::resetProcessState();
        tidy::LoadingScene::SceneNumber = 0;
        engine::Time::setTimeScale(1);
    }
    // Real input and UI modules (and physics, for a scene that rolls) and
    // silent audio, as the scenes are played on a device.
    void addPlayModules(bool withPhysics = false) {
        auto in = std::make_unique<engine::InputModule>();
        input = in.get();
        engine.addModule(std::move(in));
        engine.addModule(std::make_unique<engine::UIEventSystem>());
        if (withPhysics) engine.addModule(std::make_unique<engine::PhysicsWorld>());
        engine::AudioSystem::Options options;
        options.silent = true;
        auto sound = std::make_unique<engine::AudioSystem>(options);
        audio = sound.get();
        engine.addModule(std::move(sound));
    }
    // The store and the services given back; the device stays.
    void uninstallServices() {
        tidy::AdsSdk::install(nullptr);
        tidy::AdsHostSetup::uninstall();
        if (analytics) tidy::AnalyticsService::install(nullptr);
        engine::Prefs::install(nullptr);
    }
    // Everything given back: the clock runs at normal speed and no finger,
    // key or tilt is left over for the next test.
    void uninstallAll() {
        engine::Time::setTimeScale(1);
        uninstallServices();
        engine::Platform::install(nullptr);
        engine::Input::reset();
    }

    // A clip that lasts, so that none ends during a test.
    static engine::PcmClip tone(double seconds) {
        engine::PcmClip c;
        c.samples.assign(static_cast<std::size_t>(seconds * c.sampleRate) * 2, 500);
        return c;
    }

    void setOnline(bool on) {
        platform->setReachability(on ? engine::Platform::Reachability::LocalNetwork
                                     : engine::Platform::Reachability::NotReachable);
    }
    // The ad service as the main menu leaves it: started, adverts loaded.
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

    void stepFor(double seconds) { engine.stepFor(seconds, kFrame); }
    // Steps until `done` holds, at most `limit` seconds; false if it never did.
    template <class Pred>
    bool stepUntil(Pred done, double limit = 20) {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            engine.step(kFrame);
        }
        return done();
    }

    engine::Object* find(std::string_view name) { return engine.scene().find(name); }
    engine::Object& object(std::string_view name) {
        engine::Object* o = find(name);
        if (!o) ADD_FAILURE() << "no active object " << name;
        return *o;
    }
    engine::Button& button(std::string_view name) {
        return *object(name).getComponent<engine::Button>();
    }

    // Where a finger touches the object: its centre on screen, as a script's
    // @Name does.
    static engine::Vec2 screenOf(const engine::Object& o) {
        auto r = engine::ScreenBounds::of(o);
        return r ? r->center : engine::Camera::main()->worldToScreen(o.transform().position());
    }
    static bool hintOn(const engine::Object& o) {
        auto* anim = o.getComponent<engine::Animator>();
        return anim && anim->enabled();
    }
    static std::string layerOf(const engine::Object& o) {
        return o.getComponentInChildren<engine::SpriteRenderer>(true)->sortingLayer();
    }

    // One finger on screen points (bottom-left origin), a frame for each move.
    void press(engine::Vec2 at) {
        input->pointerPressed(0, at);
        engine.step(kFrame);
    }
    void moveTo(engine::Vec2 at) {
        input->pointerMoved(0, at);
        engine.step(kFrame);
    }
    void release(engine::Vec2 at) {
        input->pointerReleased(0, at);
        engine.step(kFrame);
    }
    // Lifts the finger where it is.
    void release() { release(engine::Input::pointerPosition()); }
    void tap(engine::Vec2 at) {
        press(at);
        release(at);
    }
    // The centre of a UI element.
    void tap(std::string_view name) {
        tap(object(name).getComponent<engine::UIRect>()->screenRect().center);
    }
    void tapWorld(engine::Vec3 at) { tap(engine::Camera::main()->worldToScreen(at)); }
    void tapWorld(std::string_view name) { tapWorld(object(name).transform().position()); }
    // Slides the held finger from `from` to `to` in `steps` moves, one per
    // frame, without lifting it.
    void slide(engine::Vec2 from, engine::Vec2 to, int steps = 12) {
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            moveTo({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
        }
    }
    // ... from where it is.
    void slide(engine::Vec2 to, int steps = 12) {
        slide(engine::Input::pointerPosition(), to, steps);
    }
};
