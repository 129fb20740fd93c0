#pragma once

#include "scenes/GameScenes.h"
#include "shell/RateUsScript.h"
#include "story/HotelExteriorScript.h"
#include "tests/support/GameTestBase.h"

// The real hotel outside scene, played headless with a fixed frame time and
// one finger: real input and UI modules, silent audio, the test platform (it
// counts vibrations) and an in-memory store.
struct HotelOutsideFixture : GameTestBase {
    static constexpr const char* kOutside = "3. Hotel Outside Scene";

    tidy::HotelExteriorScript* story = nullptr;

    void SetUp() override {
        installServices();
        // The rate-us prompt counts scene starts for the whole process; each
        // test is a first visit.
        tidy::RateUsScript::iterationCounter = 4;
        addPlayModules();

        tidy::registerSceneFiles(engine.registry());
        engine.loadSceneNow(kOutside);
        engine.step(kFrame);
        story = engine.scene().findObjectOfType<tidy::HotelExteriorScript>();
        ASSERT_NE(story, nullptr);
    }
    void TearDown() override { uninstallAll(); }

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
};
