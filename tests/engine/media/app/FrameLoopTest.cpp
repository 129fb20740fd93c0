/*
 * Counts the frames FrameLoop steps against a fake clock, to check that it keeps the display's
 * rate while something moves and sleeps when nothing does. A test gives the mover a tween or a
 * component, makes a loop, and calls run(), which turns the loop until enough fake time has
 * passed. Time advances only in FakeClock::sleep, and the two hooks let a test hide the window or
 * deliver a tap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"
#include "engine/media/app/FrameClock.h"
#include "engine/media/app/FrameLoop.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/input/Input.h"
#include "engine/media/input/InputModule.h"

using namespace engine;

namespace {

// Time moves only when the loop sleeps; a tap scheduled ahead ends a sleep
// that waits for events, as a real one would.
struct FakeClock : FrameClock {
    double t = 100;  // not zero, so that nothing leans on a clock starting at 0
    std::optional<double> tapAt;
    double now() override { return t; }
    void sleep(double seconds, bool orEvent) override {
        // Only a tap strictly inside the sleep cuts it short: at 100 with 1 s to sleep and a tap
        // at 100.5, the clock stops at 100.5. A sleep that does not wait for events runs its full
        // length, and the tap is delivered after it.
        if (orEvent && tapAt && *tapAt > t && *tapAt < t + seconds) {
            t = *tapAt;
        } else {
            t += seconds;
        }
    }
};

// Moves its object over a second when the finger goes down.
struct TapMover : Component {
    std::optional<double> tappedAt;
    void update() override {
        // Only the first press counts; later ones leave the recorded time and the tween alone.
        if (!Input::pointerDown() || tappedAt) return;
        tappedAt = Time::time();
        Tweens::moveX(object(), 1.0f, 1.0f).setEase(Ease::Linear);
    }
};

// Types a letter every 0.05 s, as the story's speech bubbles do.
struct Typist : Component {
    int letters = 0;
    Routine type(int count) {
        for (int i = 0; i < count; ++i) {
            ++letters;
            co_await nextFrame();
            co_await waitSeconds(0.05);
        }
    }
};

struct FrameLoopTest : ::testing::Test {
    Engine engine;
    FakeClock clock;
    InputModule* input = nullptr;
    AudioSystem* audio = nullptr;
    bool shown = true;
    Object* mover = nullptr;

    void SetUp() override {
        auto in = std::make_unique<InputModule>();
        // The plain pointer is taken before the module moves into the engine, which owns it from
        // then on.
        input = in.get();
        engine.addModule(std::move(in));
        AudioSystem::Options silent;
        silent.silent = true;
        auto a = std::make_unique<AudioSystem>(silent);
        audio = a.get();
        engine.addModule(std::move(a));
        // The mover stays null until the scene is built by the load below.
        engine.registry().add("Still", [this](Scene& s) { mover = &s.create("mover"); });
        engine.loadSceneNow("Still");
    }

    FrameLoop makeLoop(double refreshRate) {
        FrameLoop::Hooks hooks;
        hooks.visible = [this] { return shown; };
        hooks.pumpEvents = [this] {
            // Delivered once, at the first pump at or after its time, and then cleared so that it
            // does not repeat.
            if (clock.tapAt && clock.t >= *clock.tapAt) {
                input->pointerPressed(0, {640, 360});
                clock.tapAt.reset();
            }
        };
        return FrameLoop(engine, clock, refreshRate, std::move(hooks));
    }

    // Frames stepped while `seconds` of fake time pass.
    std::uint64_t run(FrameLoop& loop, double seconds) {
        const std::uint64_t before = loop.frames();
        // The small slack in the loop's test keeps a sum of many 1/60 s steps that falls a hair
        // short of the end from costing one more frame. A turn that never slept would keep this
        // loop from ending.
        const double end = clock.t + seconds;
        while (clock.t < end - 1e-9) loop.turn();
        return loop.frames() - before;
    }
};

TEST_F(FrameLoopTest, ALiveTweenKeepsFramesComingAtTheDisplaysRateAndNoFaster) {
    struct Case {
        double refresh;
        double expected;
    };
    // A refresh rate of 0 makes the loop fall back to 60 frames a second.
    for (const Case c : {Case{60, 60}, Case{144, 144}, Case{0, 60}}) {
        SCOPED_TRACE(c.refresh);
        Tweens::moveX(*mover, 5.0f, 3.0f);
        FrameLoop loop = makeLoop(c.refresh);
        const double gameStart = Time::time();
        const auto frames = run(loop, 2.0);
        EXPECT_NEAR(static_cast<double>(frames), 2 * c.expected, 2);
        EXPECT_NEAR(Time::time() - gameStart, 2.0, 0.05) << "game time follows real time";
        run(loop, 1.5);  // the tween ends
        EXPECT_LE(run(loop, 3.0), 4u) << "a still screen is not redrawn";
    }
}

TEST_F(FrameLoopTest, TypewriterLettersComeOnTheDisplaysBeat) {
    auto& typist = mover->addComponent<Typist>();
    // At 0.05 s or more a letter, 30 letters last at least 1.5 s, so typing goes on for the whole
    // second that is measured.
    typist.startRoutine(typist.type(30));
    FrameLoop loop = makeLoop(60);
    EXPECT_NEAR(static_cast<double>(run(loop, 1.0)), 60, 2);
    EXPECT_GT(typist.letters, 10);
}

TEST_F(FrameLoopTest, AStillScreenSleepsUntilTheNextWaitIsDue) {
    struct Waiter : Component {
        std::optional<double> wokeAt;
        Routine waitThenMark() {
            co_await waitSeconds(3.0);
            wokeAt = Time::time();
        }
    };
    auto& waiter = mover->addComponent<Waiter>();
    FrameLoop loop = makeLoop(60);
    // Lets the scene's first frames pass, so that they are not counted below.
    run(loop, 0.1);
    const double start = Time::time();
    waiter.startRoutine(waiter.waitThenMark());
    const auto frames = run(loop, 4.0);
    // Four heartbeats and the waking frame make about 5.
    EXPECT_LE(frames, 6u) << "a heartbeat a second, and the frame the wait ends on";
    ASSERT_TRUE(waiter.wokeAt);
    EXPECT_NEAR(*waiter.wokeAt - start, 3.0, 1.0 / 60 + 1e-3);
}

TEST_F(FrameLoopTest, ATapAfterASleepSeesTheTimeSleptButItsTweenStartsFromRest) {
    auto& tapper = mover->addComponent<TapMover>();
    const double start = clock.t;  // game time 0
    FrameLoop loop = makeLoop(60);
    // After this the screen is still, and the tap set 5 s ahead falls into a sleep. The clock
    // began at 100 and game time at 0, so the press should be seen at about 5.2 in game time.
    run(loop, 0.2);
    const double tapAt = clock.t + 5.0;
    clock.tapAt = tapAt;
    while (!tapper.tappedAt && clock.t < tapAt + 1) loop.turn();
    ASSERT_TRUE(tapper.tappedAt);
    EXPECT_NEAR(*tapper.tappedAt, tapAt - start, 2.0 / 60) << "the sleep went by in game time";
    // One frame of this 1 s move is 1/60, about 0.017; a tween fed the slept seconds would be at
    // its end.
    EXPECT_LT(mover->transform().position().x, 0.02f) << "the tween did not leap by the sleep";
}

TEST_F(FrameLoopTest, AHiddenWindowDrawsNothingAndHoldsGameTimeAndSound) {
    // Longer than the whole test, so it is the hidden window and not a finished tween that stops
    // the frames.
    Tweens::moveX(*mover, 5.0f, 20.0f);
    FrameLoop loop = makeLoop(60);
    run(loop, 1.0);
    const double gameTime = Time::time();
    const auto engineFrames = Time::frameCount();

    shown = false;
    EXPECT_EQ(run(loop, 5.0), 0u);
    EXPECT_EQ(Time::frameCount(), engineFrames) << "no frame stepped or drawn";
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_TRUE(audio->suspended());

    shown = true;
    EXPECT_NEAR(static_cast<double>(run(loop, 1.0)), 60, 2);
    EXPECT_FALSE(audio->suspended());
    EXPECT_NEAR(Time::time() - gameTime, 1.0, 0.05) << "the hidden time never reached the game";
}

TEST_F(FrameLoopTest, AnUntouchedScreenThatOnlyLoopsSleepsOnceItRestsAndATapWakesIt) {
    engine.setRestAfter(20);
    Tweens::scale(*mover, 1.2f, 0.5f).setLoops(-1, true);
    FrameLoop loop = makeLoop(60);
    // Still short of the 20 s, so the pulse plays at the full rate; the next 2 s carry it past
    // that mark.
    EXPECT_NEAR(static_cast<double>(run(loop, 19.0)), 19 * 60, 20);
    run(loop, 2.0);
    EXPECT_LE(run(loop, 5.0), 6u) << "at rest only the heartbeat turns";
    clock.tapAt = clock.t + 0.5;
    run(loop, 1.0);
    EXPECT_FALSE(engine.resting());
    EXPECT_NEAR(static_cast<double>(run(loop, 1.0)), 60, 2) << "the pulse moves again";
}

}  // namespace
