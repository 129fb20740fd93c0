/*
 * Checks that locking the HUD and unlocking it leave each button and image as they should be. A
 * lock turns buttons off, makes them transparent and deactivates the images, and it notes the
 * indexes of entries which were already off. The unlock skips the noted entries, switches the
 * others on and empties both lists, so the result depends on how the calls are paired. A separate
 * test at the end checks the multi-touch option with real pointer presses.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/input/Input.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "shell/EnableDisableItems.h"

using namespace tidy;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Three HUD buttons (the last one named "RewardedVideoButton") and two images.
struct HudLock : ::testing::Test {
    engine::Engine engine;
    // These raw pointers refer to objects owned by the engine's scene. A test that destroys one
    // must not use its pointer afterwards.
    EnableDisableItems* lock = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<engine::Object*> images;

    void SetUp() override {
        // Input state is static, so an earlier test's settings would otherwise still apply here.
        engine::Input::reset();
        auto& root = engine.scene().create("Main Camera");
        lock = &root.addComponent<EnableDisableItems>();
        for (const char* name : {"SettingsButton", "NextButton", "RewardedVideoButton"}) {
            auto& o = engine.scene().create(name);
            o.addComponent<engine::Image>();
            buttons.push_back(&o.addComponent<engine::Button>());
            // Filled in the same order as the fixture's own list, so index i means the same button
            // in both. The tests on recorded indexes rely on this.
            lock->buttons.push_back(o);
        }
        for (const char* name : {"CoinPanel", "Hint"}) {
            auto& o = engine.scene().create(name);
            images.push_back(&o);
            lock->uiImages.push_back(o);
        }
        engine.step(kFrame);
    }
    float alpha(int i) const {
        return buttons[i]->object().getComponent<engine::Image>()->color().a;
    }
};

TEST_F(HudLock, LockThenUnlockRestoresEverything) {
    lock->DisableInteractiveItems();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(buttons[i]->interactable());
        EXPECT_EQ(alpha(i), 0.0f);
        EXPECT_TRUE(buttons[i]->object().activeSelf()) << "hidden, still active";
    }
    for (auto* o : images) EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(lock->buttonsWhichAreFalse.empty());

    lock->EnableInteractiveItems();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(buttons[i]->interactable());
        EXPECT_EQ(alpha(i), 1.0f);
    }
    for (auto* o : images) EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(lock->buttonsWhichAreFalse.empty());
    EXPECT_TRUE(lock->uiImagesWhichAreFalse.empty());
}

TEST_F(HudLock, WhatWasOffBeforeTheLockStaysOff) {
    buttons[1]->setInteractable(false);
    images[0]->setActive(false);
    lock->DisableInteractiveItems();
    // Only what was off before the lock is noted: button 1 and image 0. Everything else is left
    // out and will be switched on again.
    EXPECT_EQ(lock->buttonsWhichAreFalse, std::vector<int>{1});
    EXPECT_EQ(lock->uiImagesWhichAreFalse, std::vector<int>{0});

    lock->EnableInteractiveItems();
    EXPECT_FALSE(buttons[1]->interactable());
    EXPECT_EQ(alpha(1), 0.0f) << "the lock hid it and the unlock leaves it alone";
    EXPECT_TRUE(buttons[0]->interactable());
    EXPECT_FALSE(images[0]->activeSelf());
    EXPECT_TRUE(images[1]->activeSelf());
}

TEST_F(HudLock, LockingTwiceRemembersEverythingSoTheUnlockRestoresNothing) {
    lock->DisableInteractiveItems();
    buttons[0]->setInteractable(false);  // already off: the second lock finds it so anyway
    // The first lock noted nothing and turned everything off. This one therefore finds all three
    // buttons and both images off and notes them all, which makes the unlock skip every entry.
    lock->DisableInteractiveItems();
    EXPECT_EQ(lock->buttonsWhichAreFalse, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(lock->uiImagesWhichAreFalse, (std::vector<int>{0, 1}));
    lock->EnableInteractiveItems();
    for (auto* b : buttons) EXPECT_FALSE(b->interactable());
    for (auto* o : images) EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(lock->buttonsWhichAreFalse.empty());
    EXPECT_TRUE(lock->uiImagesWhichAreFalse.empty());
}

TEST_F(HudLock, UnlockingWithoutALockSwitchesAllOnAndActivatesTheRewardedButton) {
    buttons[0]->setInteractable(false);
    buttons[2]->object().setActive(false);
    images[1]->setActive(false);
    // Without a lock both lists are empty, so nothing is skipped, and even what the test switched
    // off by hand comes on.
    lock->EnableInteractiveItems();
    for (auto* b : buttons) EXPECT_TRUE(b->interactable());
    EXPECT_TRUE(buttons[2]->object().activeSelf());
    EXPECT_TRUE(images[1]->activeSelf());
}

TEST_F(HudLock, AMissingEntryIsSkipped) {
    engine.scene().destroy(buttons[0]->object());
    engine.step(kFrame);
    // The first entry in the lock's list now refers to a destroyed object. Both calls must pass
    // over it and still reach the entries behind it.
    lock->DisableInteractiveItems();
    lock->EnableInteractiveItems();
    EXPECT_TRUE(buttons[1]->interactable());
}

TEST(HudLockTouch, ASecondFingerGivesNoTouchWhenMultiTouchIsOff) {
    for (bool disable : {true, false}) {
        SCOPED_TRACE(disable);
        engine::Engine engine;
        auto input = std::make_unique<engine::InputModule>();
        // Taken before the move, which empties the unique pointer. The engine owns the module from
        // then on, so this pointer is good until the end of the loop body.
        auto* in = input.get();
        engine.addModule(std::move(input));
        engine::Input::setMultiTouchEnabled(true);  // left as it is when not switched off
        engine.scene().create("Main Camera").addComponent<EnableDisableItems>().disableMutliTouch =
            disable;
        // The option is set before this frame and the fingers come down after it, so the component
        // has had a frame to apply it.
        engine.step(kFrame);
        in->pointerPressed(1, {100, 100});
        in->pointerPressed(2, {300, 300});
        engine.step(kFrame);
        EXPECT_EQ(engine::Input::touchCount(), disable ? 1 : 2);
    }
    engine::Input::reset();
}

}  // namespace
