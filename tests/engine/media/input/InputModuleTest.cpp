/*
 * Feeds events to an InputModule and reads the outcome through the static Input calls, one engine
 * step at a time. Events queue up and take effect at the next step, where a release that follows
 * its press in the same frame is put off by one more step, so that a quick tap is still seen.
 * Later tests send SDL events through handleEvent, which converts positions and finger ids first,
 * and check the tilt that keys and mouse stand in for. The last one tests the sensor's axis
 * conversion alone, without an engine.
 */
#include "engine/media/input/InputModule.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/input/AccelerometerSensor.h"
#include "engine/media/input/Input.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60.0;

class InputModuleTest : public ::testing::Test {
protected:
    InputModuleTest() {
        auto module = std::make_unique<InputModule>();
        input = module.get();
        engine.addModule(std::move(module));
    }
    void frame() { engine.step(kDt); }

    Engine engine;
    // Borrowed: the engine owns the module. Tests push events in here and read them back through
    // Input.
    InputModule* input = nullptr;
};

// On the frame of a press down and held are both true; on the frame of a release only up is.
struct PointerFrame {
    bool down, held, up;
};

void expectPointer(PointerFrame want, int frame) {
    EXPECT_EQ(Input::pointerDown(), want.down) << "frame " << frame;
    EXPECT_EQ(Input::pointerHeld(), want.held) << "frame " << frame;
    EXPECT_EQ(Input::pointerUp(), want.up) << "frame " << frame;
}

TEST_F(InputModuleTest, PressAndReleaseInOneFrameStillGiveADownFrameThenAnUpFrame) {
    input->pointerPressed(0, {100, 200});
    input->pointerReleased(0, {100, 200});
    const PointerFrame frames[] = {
        {true, true, false}, {false, false, true}, {false, false, false}};
    for (int i = 0; i < 3; ++i) {
        frame();
        expectPointer(frames[i], i);
    }
    // The position outlives the touch, so code that reacts to the release can still ask where it
    // was.
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 200));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputModuleTest, NothingChangesBeforeTheNextFrame) {
    frame();
    input->pointerPressed(0, {1, 2});
    EXPECT_FALSE(Input::pointerHeld());
    frame();
    EXPECT_TRUE(Input::pointerDown());
    frame();
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerHeld());
}

TEST_F(InputModuleTest, MovesReportPositionDeltaAndPhase) {
    input->pointerPressed(0, {10, 10});
    input->pointerMoved(0, {15, 10});  // same frame: still Began, at the new place
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::pointerPosition(), Vec2(15, 10));

    input->pointerMoved(0, {20, 30});
    input->pointerMoved(0, {25, 40});
    frame();
    Touch t = Input::touch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vec2(25, 40));
    // Measured from the last frame's position, so both moves count: from (15, 10) to (25, 40).
    EXPECT_EQ(t.deltaPosition, Vec2(10, 30));

    frame();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(0, 0));
    EXPECT_EQ(Input::touch(5).fingerId, 0);  // out of range reads as a default touch
}

TEST_F(InputModuleTest, SingleTouchIgnoresASecondFingerForItsWholeLife) {
    // The rest makes sense only in single-touch mode, so stop here if it is off.
    ASSERT_FALSE(Input::multiTouchEnabled());
    input->pointerPressed(0, {10, 10});
    frame();
    input->pointerPressed(1, {500, 500});
    frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::pointerPosition(), Vec2(10, 10));

    input->pointerReleased(0, {10, 10});
    // Moves in the same frame as the first finger lifts, the moment at which it could wrongly take
    // over as the pointer.
    input->pointerMoved(1, {600, 600});
    frame();
    EXPECT_TRUE(Input::pointerUp());
    frame();
    // The first finger is gone, but the ignored one stays ignored.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::pointerHeld());
    // Lifting an ignored finger must not show as a pointer release, but it does end the ignoring.
    input->pointerReleased(1, {600, 600});
    frame();
    EXPECT_FALSE(Input::pointerUp());

    input->pointerPressed(1, {50, 50});  // a new press of that finger counts
    frame();
    EXPECT_TRUE(Input::pointerDown());
}

TEST_F(InputModuleTest, MultiTouchTracksEveryFingerAndTheOldestIsPrimary) {
    Input::setMultiTouchEnabled(true);
    input->pointerPressed(0, {10, 10});
    input->pointerPressed(1, {500, 500});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(1).fingerId, 1);
    EXPECT_EQ(Input::pointerPosition(), Vec2(10, 10));
    input->pointerReleased(1, {500, 500});
    frame();
    // A lifted finger stays in the list for the frame that reports its end, at its old index.
    EXPECT_EQ(Input::touch(1).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::pointerUp());  // the primary finger is still down
    EXPECT_TRUE(Input::pointerHeld());
}

TEST_F(InputModuleTest, MouseButtonsAndKeysChangeOncePerFrame) {
    // Events apply in order: whatever follows the release waits with it.
    input->keyPressed(Key::Space);
    // The key press comes before the release and so lands in the first frame with the button. The
    // release waits for the second, as a press and release together would hide the click.
    input->mousePressed(1, {40, 50});
    input->mouseReleased(1, {40, 50});
    frame();
    EXPECT_TRUE(Input::mouseButtonDown(1));
    EXPECT_TRUE(Input::mouseButtonHeld(1));
    EXPECT_FALSE(Input::mouseButtonHeld(0));
    EXPECT_TRUE(Input::keyDown(Key::Space));
    EXPECT_EQ(Input::mousePosition(), Vec2(40, 50));
    frame();
    EXPECT_TRUE(Input::mouseButtonUp(1));
    EXPECT_FALSE(Input::mouseButtonHeld(1));
    EXPECT_TRUE(Input::keyHeld(Key::Space));
    EXPECT_FALSE(Input::mouseButtonDown(7));  // unknown buttons read as up
}

TEST_F(InputModuleTest, TapsFasterThanFramesNeverPileUp) {
    // 600 taps in one burst are one tap, seen at once, not ten seconds of them.
    for (int i = 0; i < 600; ++i) {
        input->pointerPressed(0, {100, 200});
        input->pointerReleased(0, {100, 200});
        input->keyPressed(Key::Space);
        input->keyReleased(Key::Space);
    }
    int downs = 0;
    // Three frames are enough for the down, the up and one more in which a second tap would show.
    for (int i = 0; i < 3; ++i) {
        frame();
        downs += Input::pointerDown();
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(input->pendingEvents(), 0u);

    // A tap every frame: each is applied as soon as it can be, and what
    // waits never grows.
    for (int i = 0; i < 120; ++i) {
        input->pointerPressed(0, {100, 200});
        input->pointerReleased(0, {100, 200});
        frame();
        EXPECT_LE(input->pendingEvents(), 2u) << "frame " << i;
    }
    // A burst that ends with the finger down leaves it down.
    for (int i = 0; i < 5; ++i) {
        input->pointerPressed(0, {10, 20});
        input->pointerReleased(0, {10, 20});
    }
    // Dropping surplus taps must not lose this last press: it has no release, and the pointer
    // would otherwise read as up while the finger is down.
    input->pointerPressed(0, {30, 40});
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), Vec2(30, 40));
}

TEST_F(InputModuleTest, WhatWaitsWhenTheSceneChangesIsDroppedButReleasesStillLift) {
    engine.registry().add("Next", [](Scene&) {});
    input->pointerPressed(0, {100, 200});
    frame();
    ASSERT_TRUE(Input::pointerHeld());
    // This release belongs to a finger the module already reports as held. Dropping it with the
    // rest would leave that pointer stuck down in the new scene.
    input->pointerReleased(0, {100, 200});
    input->pointerPressed(0, {300, 300});  // a stale tap meant for the old scene
    input->pointerReleased(0, {300, 300});
    input->keyPressed(Key::Return);
    // Loaded before any step, so all the events above are still waiting when the scene changes.
    engine.loadSceneNow("Next");
    frame();
    EXPECT_TRUE(Input::pointerUp());
    frame();
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_FALSE(Input::keyHeld(Key::Return));
    EXPECT_EQ(input->pendingEvents(), 0u);
}

// The event is zeroed first, so fields not set here have known values. Passing SDL_TOUCH_MOUSEID
// as which marks a mouse event that SDL made out of a touch.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels, with y growing
// downwards.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(InputModuleTest, SdlMouseIsOneFingerWithYFlipped) {
    input->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20));
    frame();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::mouseButtonDown(0));
    // SDL counts y from the top and Input from the bottom: 720 - 20 = 700.
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 700));
    input->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 20));
    frame();
    EXPECT_TRUE(Input::pointerUp());
}

TEST_F(InputModuleTest, SdlTouchCountsOnceAndUsesSmallFingerIds) {
    Input::setMultiTouchEnabled(true);
    // SDL also sends a synthetic mouse event for each touch; it must not count.
    input->handleEvent(finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f));
    input->handleEvent(
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 180, SDL_TOUCH_MOUSEID));
    input->handleEvent(finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(0).fingerId, 0);
    // Half of 1280 is 640, and a quarter down from the top of 720 is 540 from the bottom. The
    // synthetic mouse press is at the same place, so counting it would add a second press there.
    EXPECT_EQ(Input::touch(0).position, Vec2(640, 540));
    EXPECT_EQ(Input::touch(1).fingerId, 1);
    EXPECT_EQ(Input::touch(1).position, Vec2(0, 0));
    EXPECT_FALSE(Input::mouseButtonHeld(0));

    input->handleEvent(finger(SDL_FINGERUP, 987654321, 0.5f, 0.25f));
    // The first frame reports the finger as ended and the second has it gone, which frees its id.
    frame();
    frame();
    input->handleEvent(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
    frame();
    // Index and id differ here: finger 42 is now the oldest and comes first with id 1, while the
    // new one is second and takes the free id 0.
    EXPECT_EQ(Input::touch(1).fingerId, 0);  // the freed id is handed out again
}

TEST_F(InputModuleTest, FocusLossLiftsEverything) {
    input->pointerPressed(0, {1, 1});
    input->keyPressed(Key::Right);
    frame();
    input->releaseAll();
    frame();
    EXPECT_TRUE(Input::pointerUp());
    // Canceled rather than Ended, so that a lift forced by the module can be told from a real one.
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::keyHeld(Key::Right));
}

TEST_F(InputModuleTest, ArrowKeysEaseTheTiltInAndOut) {
    EXPECT_EQ(Input::acceleration(), Vec3(0, 0, -1));
    input->keyPressed(Key::Right);
    input->keyPressed(Key::W);
    engine.stepFrames(6, kDt);  // 0.1 s: half way
    // The full tilt of 0.5 takes 12 frames, 0.2 s, so six frames give 0.25 on each axis.
    EXPECT_NEAR(Input::acceleration().x, 0.25f, 0.01f);
    EXPECT_NEAR(Input::acceleration().y, 0.25f, 0.01f);
    engine.stepFrames(6, kDt);
    Vec3 full = Input::acceleration();
    EXPECT_NEAR(full.x, 0.5f, 1e-4f);
    // The vector keeps the length of gravity: with x and y both at 0.5, z has to shrink to about
    // -0.71.
    EXPECT_NEAR(full.length(), 1.0f, 1e-4f);
    input->keyReleased(Key::Right);
    engine.stepFrames(12, kDt);
    // Each axis eases by itself: x is back at zero while W still holds y at its full tilt.
    EXPECT_NEAR(Input::acceleration().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Input::acceleration().y, 0.5f, 1e-4f);
}

TEST_F(InputModuleTest, RightMouseTiltsTowardsThePointer) {
    input->mousePressed(1, {1280, 180});  // right edge, a quarter up from the bottom
    // The tilt grows with the distance from the centre, up to 0.5 at an edge. x is at the edge,
    // and y is (180 - 360) / 360 = -0.5 of the way, which gives -0.25. Fifteen frames leave the
    // easing time to settle.
    engine.stepFrames(15, kDt);
    EXPECT_NEAR(Input::acceleration().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Input::acceleration().y, -0.25f, 1e-4f);
}

TEST_F(InputModuleTest, AnOverrideWinsUntilCleared) {
    Input::setAccelerationOverride(Vec3{0.3f, -0.2f, -0.9f});
    input->keyPressed(Key::Left);
    engine.stepFrames(20, kDt);
    // Returned exactly as given, without being scaled to length 1.
    EXPECT_EQ(Input::acceleration(), Vec3(0.3f, -0.2f, -0.9f));
    Input::setAccelerationOverride(std::nullopt);
    // No frame runs after the override is cleared, so the key's tilt must have eased in underneath
    // it during the 20 frames.
    EXPECT_NEAR(Input::acceleration().x, -0.5f, 1e-4f);
}

TEST(AccelerometerSensorTest, DeviceReadingsTurnIntoScreenAxes) {
    // SDL reports acceleration in metres per second squared; dividing by standard gravity makes a
    // resting device read length 1.
    const float g = 9.80665f;
    struct Case {
        float raw[3];
        int orientation;
        Vec3 want;
    };
    // A sensor at rest reads the push that holds it up, the opposite of gravity, so in portrait
    // each axis just changes sign: flat reads +g on z and gives -1. Turning the screen also swaps
    // x and y: in landscape a raw +y becomes screen x, and a raw -x becomes screen y.
    const Case cases[] = {
        {{0, 0, g}, SDL_ORIENTATION_PORTRAIT, {0, 0, -1}},  // flat on a table
        {{-g, 0, 0}, SDL_ORIENTATION_PORTRAIT, {1, 0, 0}},  // right edge down
        // Landscape, portrait's right edge on top: its bottom edge (-y) is our right.
        {{0, g, 0}, SDL_ORIENTATION_LANDSCAPE, {1, 0, 0}},
        {{0, -g, 0}, SDL_ORIENTATION_LANDSCAPE_FLIPPED, {1, 0, 0}},
        {{-g, 0, 0}, SDL_ORIENTATION_LANDSCAPE, {0, 1, 0}},
        {{0, g, 0}, SDL_ORIENTATION_PORTRAIT_FLIPPED, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Vec3 v = AccelerometerSensor::toScreenAxes(c.raw, c.orientation);
        EXPECT_NEAR(v.x, c.want.x, 1e-5f) << c.orientation;
        EXPECT_NEAR(v.y, c.want.y, 1e-5f) << c.orientation;
        EXPECT_NEAR(v.z, c.want.z, 1e-5f) << c.orientation;
    }
}

}  // namespace
}  // namespace engine
