#pragma once

#include <memory>
#include <string>

#include "engine/media/render/Display.h"
#include "engine/media/ui/ScrollView.h"
#include "engine/media/ui/Slider.h"
#include "scenes/GameScenes.h"
#include "story/DressUpScript.h"
#include "tests/support/GameTestBase.h"

// The real dress-up scene, played headless with a fixed frame time: real
// input, UI and a headless display (the camera draws through it), silent
// audio, the test device and an in-memory store.
struct DressUpFixture : GameTestBase {
    static constexpr const char* kScene = "8. Dress Up Scene";
    static constexpr int kDresses = 0, kBags = 1, kGlasses = 2, kShoes = 3, kHats = 4;
    // Long enough for the option list to slide out and in and run through.
    static constexpr double kOpenTime = 4.0;

    tidy::DressUpScript* story = nullptr;

    void SetUp() override {
        installServices();
        engine::Prefs::commit({{"IsWeRated", 1}});
        addPlayModules();
        engine.addModule(std::make_unique<engine::Display>(engine::Display::Options{}));
        tidy::registerSceneFiles(engine.registry());
    }
    void TearDown() override { uninstallAll(); }

    void enter() {
        engine.loadSceneNow(kScene);
        engine.step(kFrame);
        story = engine.scene().findObjectOfType<tidy::DressUpScript>();
        ASSERT_NE(story, nullptr);
    }
    // Enters, lets her speak, presses continue and lets the categories run
    // through.
    void reachChoosing() {
        enter();
        ASSERT_TRUE(stepUntil([&] { return story->continueButton->activeInHierarchy(); }));
        tap(screenOf(*story->continueButton));
        ASSERT_TRUE(stepUntil([&] { return !story->content.empty(); }, 5));
    }
    void open(int category) {
        story->ContentPressed(category);
        stepFor(kOpenTime);
    }
    engine::Object* category(int i) const {
        return story->content[static_cast<std::size_t>(i)].get();
    }
    engine::Object* option(int category, int i) const {
        return story->optionPanel(category)->child(i);
    }
    engine::Object* look(const engine::Handle<engine::Object>& slot, int i) const {
        return slot->child(i);
    }
    static bool clickable(const engine::Object* o) {
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->interactable();
    }
    engine::Slider& optionBar() {
        return *tidy::DressUpScript::scrollbarOf(story->dressUpScrollObject.get());
    }
};
