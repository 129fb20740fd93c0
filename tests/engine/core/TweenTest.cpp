/*
 * Checks single tweens on one box: their values on the way, the order of their callbacks, and what
 * kills, zero durations, time scale and destroyed targets do to them. Each test starts tweens,
 * steps the engine in frames of 1/60 s and then reads the transform and what the callbacks
 * recorded.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Tweens.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TweenFixture : ::testing::Test {
    Engine engine;
    Object& box = engine.scene().create("box");
};

TEST_F(TweenFixture, TweensCompleteInOrderAndChainFromTheirCallbacks) {
    std::vector<std::string> done;
    Tweens::move(box, {3, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] {
        done.push_back("move");
        // Started from inside the move's own completion at about 0.5 s, so it ends near 0.75 s;
        // the last 0.3 s of stepping covers that.
        Tweens::scale(box, 0.0f, 0.25f).onComplete([&] { done.push_back("scale"); });
    });
    Tweens::rotate(box, 90, 0.25f).onComplete([&] { done.push_back("rotate"); });
    engine.stepFor(0.25, kFrame);
    // Linear easing puts the box at half of 3 after half of the 0.5 s.
    EXPECT_NEAR(box.transform().position().x, 1.5f, 0.01f);
    EXPECT_EQ(done, (std::vector<std::string>{"rotate"}));
    engine.stepFor(0.25, kFrame);
    EXPECT_EQ(done, (std::vector<std::string>{"rotate", "move"}));
    EXPECT_FLOAT_EQ(box.transform().position().x, 3.0f);
    engine.stepFor(0.3, kFrame);
    EXPECT_EQ(done.back(), "scale");
    EXPECT_FLOAT_EQ(box.transform().localScale().x, 0.0f);
}

TEST_F(TweenFixture, KillAllStopsEveryTweenWithoutCompletingIt) {
    int completed = 0;
    Tweens::move(box, {3, 0, 0}, 1).onComplete([&] { ++completed; });
    Tweens::scale(box, 2.0f, 1).onComplete([&] { ++completed; });
    engine.stepFor(0.5, kFrame);
    Tweens::killAll();
    const float x = box.transform().position().x;
    // Long enough for both tweens to have ended had they lived, so an unchanged x and a count of
    // zero show that they are gone.
    engine.stepFor(1, kFrame);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(box.transform().position().x, x);
}

TEST_F(TweenFixture, ZeroDurationCompletesOnTheNextUpdateAndScaleZeroHoldsGameTweens) {
    int completed = 0;
    Tweens::scale(box, 3.0f, 0).onComplete([&] { ++completed; });
    // A zero duration must not complete inside the call that makes it, because onComplete is
    // attached only afterwards.
    EXPECT_EQ(completed, 0);
    engine.step(kFrame);
    EXPECT_EQ(completed, 1);

    // At scale 0 game time stands still, so only the tween set to real time ends and the count
    // goes from 1 to 2. The held one is not lost: it finishes once the scale is back at 1.
    Time::setTimeScale(0);
    Tweens::moveX(box, 5, 0.2f).onComplete([&] { ++completed; });
    Tweens::moveY(box, 5, 0.2f).setRealTime().onComplete([&] { ++completed; });
    engine.stepFor(0.5, kFrame);
    EXPECT_EQ(completed, 2) << "only the real-time tween moved";
    EXPECT_FLOAT_EQ(box.transform().position().y, 5.0f);
    Time::setTimeScale(1);
    engine.stepFor(0.25, kFrame);
    EXPECT_EQ(completed, 3);
}

TEST_F(TweenFixture, ATweenWhoseTargetIsDestroyedEndsSilently) {
    int completed = 0;
    // One hop, 0.7 high, over 0.5 s, so the top comes at 0.25 s.
    Tweens::jump(box, {2, 0, 0}, 0.7f, 1, 0.5f).onComplete([&] { ++completed; });
    engine.stepFor(0.25, kFrame);
    EXPECT_NEAR(box.transform().position().y, 0.7f, 0.02f) << "top of the hop at half time";
    engine.scene().destroy(box);
    engine.stepFor(1, kFrame);
    // A lone tween is dropped without its completion callback, so code that waits for one must not
    // count on it when the target can go away.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenFixture, YoyoLoopsComeBack) {
    // The second loop runs backwards, from 2 to 1, so the whole takes 1 s.
    Tweens::scale(box, 2.0f, 0.5f).setEase(Ease::Linear).setLoops(2, true);
    engine.stepFor(0.5, kFrame);
    EXPECT_NEAR(box.transform().localScale().x, 2.0f, 0.01f);
    engine.stepFor(0.5, kFrame);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 0.01f);
}

}  // namespace
