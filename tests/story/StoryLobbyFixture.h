#pragma once

#include "scenes/GameScenes.h"
#include "tests/support/GameTestBase.h"

// The real lobby and counter scenes, played headless with a fixed frame
// time and one finger: real input and UI modules, silent audio, the test
// platform (it counts vibrations) and an in-memory store.
struct StoryLobbyFixture : GameTestBase {
    static constexpr const char* kLobby = "4. Hotel Lobby Scene";
    static constexpr const char* kCounter = "7. Mall Counter Scene";

    void SetUp() override {
        installServices();
        // Already rated: the prompt would otherwise pause a later test's scene.
        engine::Prefs::commit({{"IsWeRated", 1}});
        addPlayModules();

        tidy::registerSceneFiles(engine.registry());
    }
    void TearDown() override { uninstallAll(); }

    // Enters the scene and runs its first frame; returns its controller.
    template <class Script>
    Script& load(const char* scene) {
        engine.loadSceneNow(scene);
        engine.step(kFrame);
        auto* script = engine.scene().findObjectOfType<Script>();
        EXPECT_NE(script, nullptr);
        return *script;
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

    // Press on `item`, slide onto `target`, finger kept down.
    void dragOnto(const engine::Object& item, const engine::Object& target) {
        const engine::Vec2 from = screenOf(item);
        press(from);
        slide(from, screenOf(target));
    }
    // Drags the coin onto the tray, lifts the finger and lets it land.
    void payOnto(const engine::Object& coin, const engine::Object& tray) {
        dragOnto(coin, tray);
        release(screenOf(tray));
        stepFor(tidy::GameManager::gameSpeed + 0.1);
    }
};
