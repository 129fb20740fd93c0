#include "PhysicsFixture.h"

using namespace engine;

namespace {

TEST_F(PhysicsTest, SolidContactTellsBothSidesOnceWithWhereAndHow) {
    Object& car = ball("car", {0, 0}, 0.5f);
    car.getComponent<Rigidbody2D>()->setVelocity({4, 0});
    Object& wall = box("wall", {2, 0}, {1, 3});
    auto& carLog = listen(car);
    auto& wallLog = listen(wall);
    engine.stepFrames(40, kFrame);
    EXPECT_EQ(count("car:hit:wall"), 1) << "resting against it is not a new contact";
    EXPECT_EQ(count("wall:hit:car"), 1);
    ASSERT_EQ(carLog.hits.size(), 1u);
    const Collision& h = carLog.hits[0];
    EXPECT_EQ(h.object.get(), &wall);
    EXPECT_NEAR(h.point.x, 1.5f, 0.02f);
    EXPECT_NEAR(h.normal.x, -1, 1e-3f) << "points from the wall to the car";
    EXPECT_NEAR(wallLog.hits[0].normal.x, 1, 1e-3f);
    EXPECT_TRUE(log.end() == std::find(log.begin(), log.end(), "car:enter:wall"));

    // Separating and coming back is a new contact.
    car.getComponent<Rigidbody2D>()->setVelocity({-4, 0});
    engine.stepFrames(10, kFrame);
    car.getComponent<Rigidbody2D>()->setVelocity({4, 0});
    engine.stepFrames(20, kFrame);
    EXPECT_EQ(count("car:hit:wall"), 2);
}

// A car at rest in its lane is asleep; traffic moved onto it by code still
// bumps into it.
TEST_F(PhysicsTest, ABodyMovedByCodeTouchesOneThatHasFallenAsleep) {
    Object& parked = ball("parked", {0, 0}, 0.5f);
    parked.getComponent<Rigidbody2D>()->setGravityScale(0);
    Object& traffic = make("traffic", {0, 5});
    traffic.addComponent<Rigidbody2D>(Rigidbody2D::BodyType::Kinematic);
    traffic.addComponent<BoxCollider2D>(Vec2{1, 1});
    listen(parked);
    engine.stepFrames(150, kFrame);  // long enough for both to sleep
    for (float y = 5; y > -2; y -= 0.1f) {
        traffic.transform().setPosition({0, y, 0});
        engine.step(kFrame);
    }
    EXPECT_EQ(count("parked:hit:traffic"), 1);
}

// The car race's barrier destroys each traffic car that runs into it.
TEST_F(PhysicsTest, ABarrierMayDestroyWhatHitsIt) {
    Object& barrier = box("barrier", {0, -3}, {6, 0.5f});
    listen(barrier, [this](const std::string&, Collider& other) {
        if (other.object().compareTag("car")) scene().destroy(other.object());
    });
    for (int i = 0; i < 3; ++i) {
        Object& car = ball("car" + std::to_string(i), {-1.0f + i, 0});
        car.setTag("car");
        car.getComponent<Rigidbody2D>()->setVelocity({0, -6});
    }
    engine.stepFrames(40, kFrame);
    EXPECT_EQ(scene().findAllWithTag("car").size(), 0u);
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
