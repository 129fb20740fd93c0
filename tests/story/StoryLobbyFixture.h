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

    // Each coin in turn picked up (it grows) and wobbled a few pixels
    // towards the target, as a finger does: none is paid by that alone.
    template <class Script>
    void expectAWobblePaysNoCoin(Script& story) {
        const auto coins = story.coins;
        for (const auto& h : coins) {
            engine::Object& coin = *h;
            const engine::Vec2 at = screenOf(coin);
            const engine::Vec2 to = screenOf(*story.coinArea);
            const engine::Vec2 step = (to - at) * (3.0f / engine::Vec2::distance(to, at));
            press(at);
            ASSERT_EQ(story.selectedItem.get(), &coin) << coin.name();
            moveTo(at + step);
            moveTo(at + step * 0.5f);
            EXPECT_EQ(story.selectedItem.get(), &coin) << coin.name() << " was paid by a wobble";
            release();
            stepFor(0.3);
        }
        EXPECT_EQ(story.coins.size(), coins.size());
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
