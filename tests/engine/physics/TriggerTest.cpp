#include "PhysicsFixture.h"

using namespace engine;

namespace {

// A goal trigger at x = 2 and a ball that can be placed anywhere; the ball
// carries the listener, as the labyrinth's ball does.
struct TriggerTest : PhysicsTest {
    Object& goal = box("goal", {2, 0}, {1, 1}, true);
    Object& b = ball("ball", {-2, 0});

    void placeBall(float at) {
        b.transform().setPosition({at, 0, 0});
        engine.step(kFrame);
    }
};

TEST_F(TriggerTest, EnteringFiresOnceAndAgainOnlyAfterLeaving) {
    listen(b);
    listen(goal);
    placeBall(-2);
    EXPECT_TRUE(log.empty());
    placeBall(2);
    EXPECT_EQ(count("ball:enter:goal"), 1);
    EXPECT_EQ(count("goal:enter:ball"), 1) << "both sides hear it";
    placeBall(2.2f);
    placeBall(1.9f);
    EXPECT_EQ(count("ball:enter:goal"), 1) << "still inside";
    placeBall(-2);
    EXPECT_EQ(count("ball:exit:goal"), 1);
    EXPECT_EQ(count("goal:exit:ball"), 1);
    placeBall(2);
    EXPECT_EQ(count("ball:enter:goal"), 2);
}

TEST_F(TriggerTest, StayingFiresOncePerStep) {
    listen(b);
    placeBall(2);
    log.clear();
    engine.step(0.1);  // five physics steps in one frame
    EXPECT_EQ(count("ball:stay:goal"), 5);
    engine.step(0.01);  // no step this frame
    EXPECT_EQ(count("ball:stay:goal"), 5);
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(TriggerTest, ATriggerSwitchedToSolidFiresNoMore) {
    listen(b, [](const std::string& kind, Collider& other) {
        if (kind == "enter") other.setTrigger(false);
    });
    listen(goal);
    placeBall(2);
    EXPECT_EQ(count("ball:enter:goal"), 1);
    EXPECT_EQ(count("goal:enter:ball"), 1);
    EXPECT_EQ(count("ball:stay:goal") + count("goal:stay:ball"), 0) << "not even in that step";
    log.clear();
    engine.stepFrames(5, kFrame);
    placeBall(-2);
    placeBall(2);
    for (const auto& line : log) {
        EXPECT_EQ(line.find("enter"), std::string::npos) << line;
        EXPECT_EQ(line.find("stay"), std::string::npos) << line;
        EXPECT_EQ(line.find("exit"), std::string::npos) << line;
    }
}

TEST_F(TriggerTest, AHandlerThatDestroysEitherObjectIsSafe) {
    // The ball's handler destroys the goal, the goal's handler destroys the
    // ball: every later call must see that and nothing may touch freed memory.
    listen(b, [this](const std::string&, Collider& other) { scene().destroy(other.object()); });
    listen(goal, [this](const std::string&, Collider&) { scene().destroy(b); });
    Handle<Object> ballHandle(b);
    Handle<Object> goalHandle(goal);
    placeBall(2);
    // Whoever heard first removed the other, and then heard it leave.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(bool(ballHandle), bool(goalHandle));
    EXPECT_NE(log[0].find(":enter:"), std::string::npos) << log[0];
    EXPECT_EQ(log[1].substr(0, 4), log[0].substr(0, 4));
    EXPECT_NE(log[1].find(":exit:"), std::string::npos) << log[1];
    engine.stepFrames(3, kFrame);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, DisabledOrInactiveSidesHearNothingAndTheOtherSideHearsAnExit) {
    struct Case {
        const char* name;
        std::function<void(Object&)> off;
    };
    const Case cases[] = {
        {"collider disabled", [](Object& o) { o.getComponent<Collider>()->setEnabled(false); }},
        {"object inactive", [](Object& o) { o.setActive(false); }},
        {"object destroyed", [this](Object& o) { scene().destroy(o); }},
    };
    for (const Case& c : cases) {
        Object& other = ball(c.name, {2, 0});
        Handle<Object> otherHandle(other);
        listen(other);
        listen(goal);
        placeBall(-2);
        ASSERT_EQ(count(std::string("goal:enter:") + c.name), 1) << c.name;
        log.clear();
        c.off(other);
        engine.stepFrames(3, kFrame);
        EXPECT_EQ(log, (std::vector<std::string>{std::string("goal:exit:") + c.name})) << c.name;
        log.clear();
        goal.getComponent<ContactLog>()->setEnabled(false);
        if (Object* o = otherHandle.get()) scene().destroy(*o);
        engine.step(kFrame);
        scene().destroy(*goal.getComponent<ContactLog>());
        engine.step(kFrame);
    }

    // A disabled trigger fires nothing at all, even with a ball inside it.
    listen(b);
    goal.getComponent<Collider>()->setEnabled(false);
    placeBall(2);
    engine.stepFrames(3, kFrame);
    EXPECT_TRUE(log.empty());
    goal.getComponent<Collider>()->setEnabled(true);
    engine.step(kFrame);
    EXPECT_EQ(count("ball:enter:goal"), 1);
}

TEST_F(TriggerTest, ATriggerMovedByItsTransformFindsAStillBall) {
    listen(b);
    goal.transform().setPosition({-2, 0.2f, 0});
    engine.step(kFrame);
    EXPECT_EQ(count("ball:enter:goal"), 1);
}

TEST_F(TriggerTest, TwoStaticCollidersNeverTrigger) {
    // Without a moving body on either side nothing fires (the labyrinth
    // ball, its body removed, slides over the goal on its way into a hole).
    Object& sliding = box("slab", {-5, 0}, {1, 1});
    listen(sliding);
    listen(goal);
    sliding.transform().setPosition({2, 0, 0});
    engine.stepFrames(3, kFrame);
    EXPECT_TRUE(log.empty());

    // A kinematic body is enough, as for a dragged cleaning tool.
    sliding.addComponent<Rigidbody2D>(Rigidbody2D::BodyType::Kinematic);
    engine.step(kFrame);
    EXPECT_EQ(count("slab:enter:goal"), 1);
}

}  // namespace
