#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/input/Input.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/ScreenBounds.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/UIEventSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "engine/store/Prefs.h"
#include "scenes/HotelLobbyScene.h"
#include "scenes/LoadingScreenScene.h"
#include "scenes/MallCounterScene.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ScriptedAdsSdk.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "shell/GameManager.h"
#include "shell/LoadingScene.h"

// The real lobby and counter scenes, played headless with a fixed frame
// time and one finger: real input and UI modules, silent audio, the test
// platform (it counts vibrations) and an in-memory store.
struct StoryLobbyFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kLobby = "4. Hotel Lobby Scene";
    static constexpr const char* kCounter = "7. Mall Counter Scene";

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
        // Already rated: the prompt would otherwise pause a later test's scene.
        engine::Prefs::commit({{"IsWeRated", 1}});
        auto a = std::make_unique<tidy::MemoryAnalyticsService>();
        analytics = a.get();
        tidy::AnalyticsService::install(std::move(a));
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
        engine.addModule(std::make_unique<engine::AudioSystem>(options));

        tidy::registerHotelLobbyScene(engine.registry());
        tidy::registerMallCounterScene(engine.registry());
        tidy::registerLoadingScene(engine.registry());
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        tidy::AdsSdk::install(nullptr);
        tidy::AnalyticsService::install(nullptr);
        engine::Prefs::install(nullptr);
        engine::Platform::install(nullptr);
        engine::Input::reset();
    }

    // Enters the scene and runs its first frame; returns its controller.
    template <class Script>
    Script& load(const char* scene) {
        engine.loadSceneNow(scene);
        engine.step(kFrame);
        auto* script = engine.scene().findObjectOfType<Script>();
        EXPECT_NE(script, nullptr);
        return *script;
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

    // Walks in, lets the girl speak, and presses the continue button.
    template <class Script>
    void reachTask(Script& story) {
        ASSERT_TRUE(stepUntil([&] {
            engine::Object* c = story.continueButton.get();
            return c && c->activeInHierarchy();
        }));
        tap(screenOf(*story.continueButton));
        stepFor(1.0);
        ASSERT_FALSE(story.stop) << "the task should have begun";
    }

    // Where a finger touches the object: its centre on screen, as a script's
    // @Name does.
    static engine::Vec2 screenOf(const engine::Object& o) {
        auto r = engine::ScreenBounds::of(o);
        return r ? r->center : engine::Camera::main()->worldToScreen(o.transform().position());
    }
    // A finger that goes down, each a frame of its own.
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
    void tap(engine::Vec2 at) {
        press(at);
        release(at);
    }
    // Slides the held finger from `from` to `to` in `steps` moves, one per
    // frame, without lifting it.
    void slide(engine::Vec2 from, engine::Vec2 to, int steps = 12) {
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            moveTo({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
        }
    }
    // Press on `item`, slide onto `target`, finger kept down.
    void dragOnto(const engine::Object& item, const engine::Object& target) {
        const engine::Vec2 from = screenOf(item);
        press(from);
        slide(from, screenOf(target));
    }

    static bool hintOn(const engine::Object& o) {
        auto* anim = o.getComponent<engine::Animator>();
        return anim && anim->enabled();
    }
    static std::string layerOf(const engine::Object& o) {
        return o.getComponentInChildren<engine::SpriteRenderer>(true)->sortingLayer();
    }
};
