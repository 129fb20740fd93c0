/*
 * Checks when the engine goes to rest: once there has been no input for the set time and only
 * endless loops are moving, it holds those loops while timers run on. The fixture builds a menu
 * with a pulsing button, a bobbing component and a timer that ticks each second. The tests step it
 * past the 20 s and compare the pulse, the steps and the ticks with resting(), nextWake() and
 * stirred(). Input or a tween that has an end wakes it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"
#include "engine/media/input/InputModule.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Bobs up and down for ever, a step each frame, as the menu's girl does.
struct Bob : Component {
    int steps = 0;
    // These two answers together mark the component as moving without end, which lets the engine
    // hold its update() at rest and keeps it from holding the screen awake.
    bool animating() const override { return true; }
    bool loopsForever() const override { return true; }
    void update() override { ++steps; }
};

// A menu that nobody touches: the Play button pulses for ever, the girl
// bobs, and a timer counts the seconds as game logic does.
struct RestTest : ::testing::Test {
    Engine engine;
    InputModule* input = nullptr;
    Object* play = nullptr;
    Object* box = nullptr;
    Bob* bob = nullptr;
    int ticks = 0;

    void SetUp() override {
        auto in = std::make_unique<InputModule>();
        input = in.get();
        engine.addModule(std::move(in));
        engine.registry().add("Menu", [this](Scene& s) {
            play = &s.create("play");
            box = &s.create("box");
            bob = &s.create("girl").addComponent<Bob>();
            // A tick each second of game time; it stands for game logic, which must not be held.
            bob->invokeRepeating("tick", 1, 1, [this] { ++ticks; });
        });
        engine.loadSceneNow("Menu");
        // Linear, so that each frame changes the scale by the same amount, which the test of
        // waking relies on.
        Tweens::scale(*play, 1.2f, 0.5f).setLoops(-1, true).setEase(Ease::Linear);
        engine.setRestAfter(20);
    }

    void runFor(double seconds) { engine.stepFor(seconds, kDt); }
    float pulse() const { return play->transform().localScale().x; }
    void tap() {
        input->pointerPressed(0, {640, 360});
        engine.step(kDt);
        input->pointerReleased(0, {640, 360});
    }
};

TEST_F(RestTest, AnUntouchedMenuRestsAfterItsTimeWhileTimersRunOn) {
    // Half a second short of the 20 s; the further second takes it past them.
    runFor(19.5);
    EXPECT_FALSE(engine.resting());
    EXPECT_TRUE(engine.nextWake().now);
    runFor(1.0);
    ASSERT_TRUE(engine.resting());
    EXPECT_FALSE(engine.nextWake().now) << "the loop may sleep: nothing is to be drawn";
    const float rested = pulse();
    const int steps = bob->steps;
    const int ticksAtRest = ticks;
    runFor(4.0);
    EXPECT_TRUE(engine.resting());
    // The loops are compared for equality because at rest they must not move at all, while the
    // timer gains one tick for each of the 4 s.
    EXPECT_EQ(pulse(), rested);
    EXPECT_EQ(bob->steps, steps);
    EXPECT_EQ(ticks, ticksAtRest + 4) << "game logic and timers are never held";
}

TEST_F(RestTest, AtRestTheFrameInWhichATimerRunsIsDrawnAndOnlyThatOne) {
    runFor(25.0);
    ASSERT_TRUE(engine.resting());
    int stirred = 0;
    // 120 frames are 2 s, so two ticks fall due, and only the frames they run in may report a
    // change to draw.
    const int before = ticks;
    for (int i = 0; i < 120; ++i) {
        engine.step(kDt);
        if (engine.stirred()) ++stirred;
    }
    EXPECT_EQ(ticks, before + 2);
    EXPECT_EQ(stirred, 2) << "a timer bar's step must show, the frames between stand still";
    EXPECT_TRUE(engine.resting());
}

TEST_F(RestTest, InputWakesItInTheSameFrameAndTheLoopsCarryOnFromWhereTheyRested) {
    struct Case {
        const char* what;
        std::function<void(InputModule&)> touch;
    };
    const Case cases[] = {
        {"tap",
         [](InputModule& in) {
             in.pointerPressed(0, {640, 360});
         }},
        {"key", [](InputModule& in) { in.keyPressed(Key::Space); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before leaves the menu awake, 19 s after its input, so these 25 s bring it to
        // rest again.
        runFor(25.0);
        ASSERT_TRUE(engine.resting());
        const float rested = pulse();
        const int steps = bob->steps;
        c.touch(*input);
        engine.step(kDt);
        EXPECT_FALSE(engine.resting());
        EXPECT_EQ(bob->steps, steps + 1) << "woken in the frame of the input";
        // One frame of a 0.5 s pulse from 1 to 1.2 moves it by 0.2 / 30.
        EXPECT_NEAR(pulse(), rested, 0.2f / 30 + 1e-4f) << "no jump";
        // Together with the check above: the pulse has moved, but by no more than one frame's
        // worth, so the time at rest was not added to it.
        EXPECT_NE(pulse(), rested);
        // Both are released whichever was pressed, so that the next case starts with nothing held
        // down.
        input->pointerReleased(0, {640, 360});
        input->keyReleased(Key::Space);
        runFor(19.0);
        EXPECT_FALSE(engine.resting()) << "the wait starts again from the input";
    }
}

TEST_F(RestTest, WhatEndsOnItsOwnIsNeverHeldAndKeepsTheScreenAwake) {
    runFor(25.0);
    ASSERT_TRUE(engine.resting());
    // Started while at rest. Since this tween has an end, the next step wakes the screen, and the
    // tween plays from its beginning.
    Tweens::moveX(*box, 3.0f, 1.0f).setEase(Ease::Linear);
    engine.step(kDt);
    EXPECT_FALSE(engine.resting());
    runFor(0.5);
    EXPECT_FALSE(engine.resting());
    EXPECT_NEAR(box->transform().position().x, 1.5f, 0.1f);
    runFor(0.6);
    EXPECT_FLOAT_EQ(box->transform().position().x, 3.0f) << "played through";
    // The 20 s count from the last input and not from the end of the tween, so the screen is back
    // at rest within 0.1 s.
    runFor(0.1);
    EXPECT_TRUE(engine.resting()) << "and once it ends the screen rests again";
}

TEST_F(RestTest, ATweenThatLoopsAFewTimesEndsOnItsOwnSoTheMenuStaysAwake) {
    // 40 loops of 1 s last 40 s: still moving at 30 s, although the 20 s are long over, and
    // finished by the 41.3 s at the end of the test.
    Tweens::moveX(*box, 1.0f, 1.0f).setLoops(40, true);
    runFor(30.0);
    EXPECT_FALSE(engine.resting());
    const float x = box->transform().position().x;
    runFor(0.3);
    EXPECT_NE(box->transform().position().x, x);
    runFor(11.0);
    EXPECT_TRUE(engine.resting());
}

TEST_F(RestTest, WithoutARestTimeNothingEverRests) {
    // No wait ever reaches infinity, so even after a minute the endless loops still get their step
    // each frame.
    engine.setRestAfter(std::numeric_limits<double>::infinity());
    runFor(60.0);
    EXPECT_FALSE(engine.resting());
    const int steps = bob->steps;
    engine.step(kDt);
    EXPECT_EQ(bob->steps, steps + 1);
}

}  // namespace
