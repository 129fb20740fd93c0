/*
 * Checks routines, which are coroutines that wait on time or frames, and the named delayed calls
 * of a component. The fixture loads a scene with one Waiter, whose routines push a word to events
 * as they reach each stage. A test starts them, steps the engine by hand and reads the list. A
 * routine runs at once up to its first wait; after that, engine steps carry it on.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Waiter : public Component {
public:
    std::vector<std::string> events;

    Routine waitGame(double s) {
        co_await waitSeconds(s);
        events.push_back("game");
    }
    Routine waitReal(double s) {
        co_await waitRealSeconds(s);
        events.push_back("real");
    }
    // There is a wait after the last event too, so frames(3) logs f2 on the second step and ends
    // on the third.
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            events.push_back("f" + std::to_string(i));
            co_await nextFrame();
        }
    }
    Routine inner() {
        events.push_back("inner-start");
        co_await waitSeconds(0.1);
        events.push_back("inner-end");
    }
    Routine outer() {
        events.push_back("outer-start");
        co_await inner();
        events.push_back("outer-end");
    }
    // The body runs on after stopAllRoutines up to the next co_await and is not resumed from
    // there, so stopping has to cope with the very routine that calls it.
    Routine stopsItself() {
        events.push_back("before");
        stopAllRoutines();
        co_await nextFrame();
        events.push_back("never");
    }
};

struct Routines : ::testing::Test {
    Engine engine;
    // Not owned. The component lives in the scene, so this pointer is dead once its object is
    // destroyed and the frame has ended.
    Waiter* waiter = nullptr;
    void SetUp() override {
        engine.registry().add("S", [](Scene& s) { s.create("w").addComponent<Waiter>(); });
        engine.loadSceneNow("S");
        waiter = engine.scene().find("w")->getComponent<Waiter>();
    }
};

TEST_F(Routines, GameTimeWaitsFreezeWithTheTimeScaleRealTimeWaitsDoNot) {
    waiter->startRoutine(waiter->waitGame(0.8));
    waiter->startRoutine(waiter->waitReal(0.8));
    Time::setTimeScale(0);
    engine.stepFor(0.8, kFrame);
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"real"}));
    engine.stepFor(5, kFrame);
    EXPECT_EQ(waiter->events.size(), 1u);
    Time::setTimeScale(1);
    // The 5.8 seconds at scale 0 counted for nothing. The wait still needs its full 0.8 seconds,
    // which is 48 frames: 47 here and the last one below.
    engine.stepFor(0.8 - kFrame, kFrame);
    EXPECT_EQ(waiter->events.size(), 1u) << "not yet, one frame short";
    engine.step(kFrame);
    EXPECT_EQ(waiter->events.back(), "game");
}

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWaitAndFramesResumeOncePerFrame) {
    waiter->startRoutine(waiter->frames(3));
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"f0"}));
    engine.step(kFrame);
    EXPECT_EQ(waiter->events.size(), 2u);
    engine.stepFrames(5, kFrame);
    EXPECT_EQ(waiter->events.size(), 3u);
    EXPECT_EQ(engine.routines().count(), 0u) << "a finished routine is freed";
}

TEST_F(Routines, AwaitingARoutineRunsItInsideTheCaller) {
    waiter->startRoutine(waiter->outer());
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"outer-start", "inner-start"}));
    engine.stepFor(0.1, kFrame);
    EXPECT_EQ(waiter->events.back(), "outer-end");
}

TEST_F(Routines, StoppingEndsRoutinesOneByOneOrAllTogether) {
    RoutineId a = waiter->startRoutine(waiter->waitGame(0.1));
    waiter->startRoutine("named", waiter->waitReal(0.1));
    // This one is not stopped, so its outer-end shows that the two stops below hit only their own
    // targets.
    waiter->startRoutine(waiter->outer());
    waiter->stopRoutine(a);
    waiter->stopRoutine("named");
    engine.stepFor(0.2, kFrame);
    EXPECT_EQ(waiter->events.back(), "outer-end");
    EXPECT_EQ(std::count(waiter->events.begin(), waiter->events.end(), "game"), 0);
    EXPECT_EQ(std::count(waiter->events.begin(), waiter->events.end(), "real"), 0);

    waiter->events.clear();
    waiter->startRoutine(waiter->stopsItself());
    engine.stepFrames(3, kFrame);
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"before"}));
}

TEST_F(Routines, ARoutineOfADestroyedOrInactiveObjectEndsSafely) {
    waiter->startRoutine(waiter->outer());
    waiter->startRoutine(waiter->waitGame(0.05));
    engine.scene().destroy(waiter->object());
    engine.stepFor(0.5, kFrame);  // ASan would flag a resume into the freed component
    // The waiter is gone by now and its events cannot be read, so the engine's own count has to
    // show that both routines ended.
    EXPECT_EQ(engine.routines().count(), 0u);

    Object& o = engine.scene().create("again");
    Waiter& w = o.addComponent<Waiter>();
    w.startRoutine(w.waitGame(0.05));
    o.setActive(false);
    EXPECT_EQ(engine.routines().count(), 0u) << "switching the object off ends its routines";
    engine.stepFor(0.2, kFrame);
    EXPECT_TRUE(w.events.empty());
    EXPECT_FALSE(w.startRoutine(w.waitGame(0.05))) << "no routine starts on an inactive object";
}

TEST_F(Routines, DelayedCallsFireOnceByNameAndCanBeCancelled) {
    int next = 0, other = 0, repeated = 0;
    waiter->invoke("NextText", 0.5f, [&] { ++next; });
    waiter->invoke("DisableButton", 0.5f, [&] { ++other; });
    waiter->invokeRepeating("Tick", 0.1f, 0.1f, [&] { ++repeated; });
    EXPECT_TRUE(waiter->isInvoking("NextText"));
    waiter->cancelInvoke("DisableButton");
    // 0.5 seconds is 30 frames. This runs 29 of them, so the call must come in the next one.
    engine.stepFor(0.5 - kFrame, kFrame);
    EXPECT_EQ(next, 0);
    engine.step(kFrame);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(waiter->isInvoking("NextText"));
    engine.stepFor(1, kFrame);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(other, 0);
    // 1.5 seconds have passed, room for 15 ticks 0.1 apart. One fewer is accepted, as ticks can
    // only fall on whole frames.
    EXPECT_GE(repeated, 14);
    // With no name given, this stops the repeating Tick as well, so its count must stand still
    // from here on.
    waiter->cancelInvoke();
    const int seen = repeated;
    engine.stepFor(1, kFrame);
    EXPECT_EQ(repeated, seen);

    waiter->invoke("Late", 0.1f, [&] { ++next; });
    engine.scene().destroy(waiter->object());
    engine.stepFor(0.5, kFrame);
    EXPECT_EQ(next, 1) << "a call of a destroyed component never fires";
}

}  // namespace
