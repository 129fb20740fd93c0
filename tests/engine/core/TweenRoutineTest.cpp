/*
 * Checks, to the exact frame, when tweens and sequences hand control back to the routines and
 * callbacks that wait on them. The Stager's routines co_await tweens and note each step as
 * "what@frame"; the fixture owns that log, so it can still be read after the Stager is destroyed.
 * Each test starts a routine or a tween, steps the engine by whole frames and compares the log and
 * the objects' transforms with frame numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentScope.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"

using namespace engine;

namespace {

// With this step the durations used here come to whole frames: 0.25 s is 15 frames and 0.5 s is
// 30.
constexpr double kFrame = 1.0 / 60.0;

// Writes what happens, with the frame it happened in, into a log that
// outlives it; its own member is touched too, so that a call on a destroyed
// one shows under ASan.
class Stager : public Component {
public:
    explicit Stager(std::vector<std::string>* log) : log_(log) {}

    void note(const std::string& what) {
        ++calls_;
        log_->push_back(what + "@" + std::to_string(Time::frameCount()));
    }

    Routine waitOnTween(Object& box) {
        // The await gives true when the tween ran to its end and false when it was killed, and the
        // routine goes on in both cases.
        const bool ran = co_await Tweens::moveX(box, 3, 0.5f).setEase(Ease::Linear);
        note(ran ? "moved" : "move stopped");
        co_await Tweens::scale(box, 2.0f, 0.25f);
        note("scaled");
    }

    Routine waitOnSequence(Object& a, Object& b) {
        Sequence seq = Tweens::sequence();
        // The joined move runs along with the one before it, so this step lasts as long as the
        // longer of the two, 0.5 s, and the interval is counted from there.
        seq.append(Tweens::moveX(a, 1, 0.25f))
            .join(Tweens::moveX(b, 1, 0.5f))
            .appendInterval(0.25f)
            .appendCallback([this] { note("call"); })
            .append(Tweens::moveY(a, 1, 0.25f));
        co_await seq;
        note("sequence");
        co_await Tweens::parallel(Tweens::scale(a, 2.0f, 0.5f), Tweens::scale(b, 2.0f, 0.25f));
        note("parallel");
    }

    // Both callbacks hold a bare this, so they must not run once the Stager is gone. The caller
    // therefore opens a ComponentScope first, which ties these tweens to the component.
    void startLongMove(Object& box) {
        Tweens::moveX(box, 5, 1.0f).onComplete([this] { note("moved"); });
        Tweens::sequence().appendInterval(1.0f).appendCallback([this] { note("call"); });
    }

protected:
    void start() override { note("start"); }

private:
    std::vector<std::string>* log_;
    int calls_ = 0;
};

struct TweenRoutines : ::testing::Test {
    // Declared first because the objects below are made through it, and members are initialised in
    // the order of their declaration.
    Engine engine;
    std::vector<std::string> log;
    Object& a = engine.scene().create("a");
    Object& b = engine.scene().create("b");
    Object& director = engine.scene().create("director");
    Stager& stager = director.addComponent<Stager>(&log);

    void SetUp() override {
        // The Stager's start() writes a note of its own; stepping once and then clearing leaves
        // each test with an empty log.
        engine.step(kFrame);
        log.clear();
    }
};

TEST_F(TweenRoutines, ARoutineGoesOnInTheFrameItsTweenEnds) {
    // The same tween with a completion callback, started alongside.
    std::uint64_t chained = 0;
    stager.startRoutine(stager.waitOnTween(a));
    Tweens::moveX(b, 3, 0.5f).setEase(Ease::Linear).onComplete([&] {
        chained = Time::frameCount();
    });
    // Zero means the callback has not run yet. The log is looked at before each step, so a routine
    // that went on in a frame before the callback's would fail here.
    while (!chained) {
        EXPECT_TRUE(log.empty()) << "not one frame early";
        engine.step(kFrame);
    }
    ASSERT_EQ(log, (std::vector<std::string>{"moved@" + std::to_string(chained)}));
    EXPECT_FLOAT_EQ(a.transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.0f) << "the next tween moves next frame";
    // 0.3 s is 18 frames, enough for the 15 that the scale takes.
    engine.stepFor(0.3, kFrame);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 2.0f);
}

TEST_F(TweenRoutines, ASequenceRunsItsStepsInOrderAndARoutineWaitsForIt) {
    stager.startRoutine(stager.waitOnSequence(a, b));
    // The expected frames are counted from here: 30 + 15 = 45 for the call, 15 more for the rise
    // gives 60, and the parallel pair's longer 30 gives 90.
    const std::uint64_t t0 = Time::frameCount();
    // a and b move together; the wait starts when the longer one ends
    // (frame 30), the call comes 15 frames after that, then a rises.
    engine.stepFrames(15, kFrame);
    EXPECT_FLOAT_EQ(a.transform().position().x, 1.0f);
    EXPECT_LT(b.transform().position().x, 1.0f) << "b is still on its way";
    engine.stepFrames(15, kFrame);
    EXPECT_FLOAT_EQ(b.transform().position().x, 1.0f);
    engine.stepFrames(14, kFrame);
    EXPECT_TRUE(log.empty()) << "one frame before the interval is over";
    engine.step(kFrame);
    ASSERT_EQ(log, (std::vector<std::string>{"call@" + std::to_string(t0 + 45)}));
    EXPECT_FLOAT_EQ(a.transform().position().y, 0.0f) << "the step after moves next frame";
    engine.stepFrames(15, kFrame);
    EXPECT_FLOAT_EQ(a.transform().position().y, 1.0f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "sequence@" + std::to_string(t0 + 60));
    engine.stepFrames(29, kFrame);
    EXPECT_EQ(log.size(), 2u) << "the group ends with its longer tween";
    engine.step(kFrame);
    EXPECT_EQ(log.back(), "parallel@" + std::to_string(t0 + 90));
    EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenRoutines, TweensEndWithTheComponentThatStartedThem) {
    {
        // The scope covers only this block, so the tweens made inside belong to the Stager and the
        // moveY after it does not.
        ComponentScope scope(stager);
        stager.startLongMove(b);
    }
    Tweens::moveY(b, 2, 1.0f);  // started by no component: unaffected
    stager.startRoutine(stager.waitOnTween(a));
    engine.stepFor(0.25, kFrame);
    director.scene().destroy(director);
    engine.step(kFrame);
    // Read only after a further step, so that it is the place where b stood once the destroy had
    // taken effect. The 1.5 s that follow would have finished the move had it still been alive.
    const float x = b.transform().position().x;
    engine.stepFor(1.5, kFrame);
    EXPECT_TRUE(log.empty()) << "no completion, call or routine step on the dead component";
    EXPECT_EQ(b.transform().position().x, x);
    EXPECT_FLOAT_EQ(b.transform().position().y, 2.0f);
    EXPECT_LT(a.transform().position().x, 3.0f);
    EXPECT_EQ(engine.tweens().count(), 0u);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(TweenRoutines, AWaitOnAKilledTweenGoesOnNextFrameAndSaysSo) {
    stager.startRoutine(stager.waitOnTween(a));
    engine.stepFor(0.2, kFrame);
    Tweens::kill(a);
    // The kill only marks the wait as over; the routine goes on in the next step, so code that
    // kills a tween never finds a routine running inside its own call.
    EXPECT_TRUE(log.empty()) << "not resumed inside the kill";
    engine.step(kFrame);
    ASSERT_EQ(log.size(), 1u);
    // The first 12 characters are the text without "@" and the frame number.
    EXPECT_EQ(log[0].substr(0, 12), "move stopped");
}

TEST_F(TweenRoutines, ASequenceStepWhoseTargetGoesCountsAsEnded) {
    Object& doomed = engine.scene().create("doomed");
    std::vector<std::string> order;
    // The move would take 1 s, but its target goes after 0.2 s. The sequence then passes on to its
    // next step instead of stalling, and still completes as a whole.
    Tweens::sequence()
        .append(Tweens::moveX(doomed, 1, 1.0f))
        .appendCallback([&] { order.push_back("after"); })
        .onComplete([&] { order.push_back("done"); });
    engine.stepFor(0.2, kFrame);
    engine.scene().destroy(doomed);
    engine.stepFor(0.1, kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"after", "done"}));
}

}  // namespace
