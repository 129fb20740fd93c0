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
#include "engine/media/ui/UIEventSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPlatform.h"
#include "engine/store/Prefs.h"
#include "scenes/HotelOutsideScene.h"
#include "scenes/LoadingScreenScene.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ScriptedAdsSdk.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "shell/GameManager.h"
#include "shell/LoadingScene.h"
#include "shell/RateUsScript.h"
#include "story/HotelExteriorScript.h"

// The real hotel outside scene, played headless with a fixed frame time and
// one finger: real input and UI modules, silent audio, the test platform (it
// counts vibrations) and an in-memory store.
struct HotelOutsideFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kOutside = "3. Hotel Outside Scene";

    engine::TestPlatform* platform = nullptr;
    tidy::MemoryAnalyticsService* analytics = nullptr;
    engine::InputModule* input = nullptr;
    std::shared_ptr<tidy::ScriptedAdsSdk> sdk = std::make_shared<tidy::ScriptedAdsSdk>();
    engine::Engine engine;
    tidy::HotelExteriorScript* story = nullptr;

    void SetUp() override {
        auto p = std::make_unique<engine::TestPlatform>();
        platform = p.get();
        engine::Platform::install(std::move(p));
        engine::Prefs::install(engine::PrefsStore::inMemory());
        auto a = std::make_unique<tidy::MemoryAnalyticsService>();
        analytics = a.get();
        tidy::AnalyticsService::install(std::move(a));
        tidy::AdsSdk::install(sdk);
        tidy::AdsConfig::setActive({});
        tidy::GameManager::resetProcessState();
        tidy::LoadingScene::SceneNumber = 0;
        // The rate-us prompt counts scene starts for the whole process; each
        // test is a first visit.
        tidy::RateUsScript::iterationCounter = 4;
        engine::Time::setTimeScale(1);

        auto in = std::make_unique<engine::InputModule>();
        input = in.get();
        engine.addModule(std::move(in));
        engine.addModule(std::make_unique<engine::UIEventSystem>());
        engine::AudioSystem::Options options;
        options.silent = true;
        engine.addModule(std::make_unique<engine::AudioSystem>(options));

        tidy::registerHotelOutsideScene(engine.registry());
        tidy::registerLoadingScene(engine.registry());
        engine.loadSceneNow(kOutside);
        engine.step(kFrame);
        story = engine.scene().findObjectOfType<tidy::HotelExteriorScript>();
        ASSERT_NE(story, nullptr);
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        tidy::AdsSdk::install(nullptr);
        tidy::AnalyticsService::install(nullptr);
        engine::Prefs::install(nullptr);
        engine::Platform::install(nullptr);
        engine::Input::reset();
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
    static bool shown(const engine::Handle<engine::Object>& h) {
        return h && h->activeInHierarchy();
    }

    // The car drives up, the girl speaks, the continue button is pressed and
    // the boot opens: the first bag may be dragged.
    void reachBags() {
        ASSERT_TRUE(stepUntil([&] { return shown(story->continueButton); }));
        tap(screenOf(*story->continueButton));
        ASSERT_TRUE(stepUntil([&] { return story->putBags && !story->stop; }, 3));
    }

    // Where a finger touches the object: its centre on screen, as a script's
    // @Name does.
    static engine::Vec2 screenOf(const engine::Object& o) {
        auto r = engine::ScreenBounds::of(o);
        return r ? r->center : engine::Camera::main()->worldToScreen(o.transform().position());
    }
    void press(engine::Vec2 at) {
        input->pointerPressed(0, at);
        engine.step(kFrame);
    }
    void moveTo(engine::Vec2 at) {
        input->pointerMoved(0, at);
        engine.step(kFrame);
    }
    void release() {
        input->pointerReleased(0, engine::Input::pointerPosition());
        engine.step(kFrame);
    }
    void tap(engine::Vec2 at) {
        press(at);
        release();
    }
    // Slides the held finger to `to` in `steps` moves, one per frame.
    void slide(engine::Vec2 to, int steps = 12) {
        const engine::Vec2 from = engine::Input::pointerPosition();
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            moveTo({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
        }
    }

    static bool hintOn(const engine::Object& o) {
        auto* anim = o.getComponent<engine::Animator>();
        return anim && anim->enabled();
    }
    static std::string layerOf(const engine::Object& o) {
        return o.getComponentInChildren<engine::SpriteRenderer>(true)->sortingLayer();
    }
};
