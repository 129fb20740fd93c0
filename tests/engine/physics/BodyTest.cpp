/*
 * These tests run bodies through whole engine frames and check where the transforms and velocities
 * end up. Most build their objects with the fixture's ball, box and make, step at kFrame so that
 * one frame is one physics step, and then read the transform or the body. Times are therefore
 * frames times 0.02: 50 frames are one second. runPile is apart from the fixture: it builds its
 * own engine on each call and returns the final poses, so that two runs can be compared.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Tweens.h"

using namespace engine;

namespace {

// Writes the body's velocity every physics step, as the labyrinth does with
// the tilt.
class Steer : public Component {
public:
    explicit Steer(Vec2 v) : v_(v) {}
    Vec2 v_;

protected:
    // The body is looked up in every step and used unchecked, so the object must carry a
    // Rigidbody2D while steps run. Writing the velocity again each step keeps the ball pressing on
    // after a contact has stopped it.
    void fixedUpdate() override { object().getComponent<Rigidbody2D>()->setVelocity(v_); }
};

TEST_F(PhysicsTest, ABallDrivenByVelocityStopsAtAWall) {
    Object& b = ball("ball", {0, 0}, 0.25f);
    b.addComponent<Steer>(Vec2{5, 0});
    box("wall", {3, 0}, {1, 4});
    // Two seconds at speed 5 would carry a free ball 10 units, far past the wall. Stopped at the
    // face, its centre stays one radius short: 2.5 - 0.25 = 2.25.
    engine.stepFrames(100, kFrame);
    // Resting against the wall's face at x = 2.5, not through it.
    EXPECT_NEAR(x(b), 2.25f, 0.03f);
    EXPECT_NEAR(b.transform().position().y, 0, 1e-3f);
}

TEST_F(PhysicsTest, VelocityMovesTheTransformAndGravityIsOff) {
    Object& b = ball("ball", {1, 2});
    auto& rb = *b.getComponent<Rigidbody2D>();
    rb.setVelocity({2, 0});  // before the body exists: kept and applied
    rb.setAngularVelocity(90);
    // Any damping would slow the spin, and both the angle of 90 degrees after one second and the
    // final speed would be missed.
    rb.setAngularDamping(0);
    engine.stepFrames(50, kFrame);  // one second
    EXPECT_NEAR(x(b), 3, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 2, 1e-4f) << "no gravity unless asked";
    EXPECT_NEAR(b.transform().rotation(), 90, 1.0f);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity(), 90, 1e-2f);

    world->setGravity({0, -10});
    engine.stepFrames(10, kFrame);
    // Ten steps are 0.2 seconds, so gravity of -10 gives about -2; the bound of -1.5 leaves room
    // for the way the steps are integrated.
    EXPECT_LT(rb.velocity().y, -1.5f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
    Object& b = ball("ball", {0, 0});
    b.getComponent<Rigidbody2D>()->setVelocity({1, 0});
    engine.stepFrames(5, kFrame);
    b.transform().setPosition({-4, 1, 7});
    engine.step(kFrame);
    // The velocity survives the teleport: the one step adds 1 * 0.02 to the new place, not to the
    // old one.
    EXPECT_NEAR(x(b), -4 + 0.02f, 1e-4f);
    EXPECT_NEAR(b.transform().position().y, 1, 1e-4f);
    EXPECT_FLOAT_EQ(b.transform().position().z, 7) << "the physics leaves depth alone";
}

TEST_F(PhysicsTest, KinematicAndStaticBodiesAreNotPushed) {
    Object& pusher = ball("pusher", {0, 0});
    pusher.addComponent<Steer>(Vec2{4, 0});
    Object& kin = make("kin", {1, 0});
    kin.addComponent<Rigidbody2D>(Rigidbody2D::BodyType::Kinematic);
    kin.addComponent<BoxCollider2D>(Vec2{0.5f, 2});
    engine.stepFrames(50, kFrame);
    EXPECT_FLOAT_EQ(x(kin), 1);
    // The box's near face is at 1 - 0.25 = 0.75, so the pusher's centre has not passed it, though
    // a second at speed 4 would take it to 4.
    EXPECT_LT(x(pusher), 0.76f);
}

// The labyrinth's hole: once the ball's body is removed the ball is tweened
// over a wall and into the hole, and nothing may push it any more.
TEST_F(PhysicsTest, ARemovedBodyLeavesTheObjectToItsTransform) {
    for (bool destroyIt : {true, false}) {
        Object& b = ball(destroyIt ? "destroyed" : "disabled", {0, 10});
        auto& rb = *b.getComponent<Rigidbody2D>();
        rb.setVelocity({3, 0});
        box("wall", {2, 10}, {0.5f, 4});
        engine.stepFrames(5, kFrame);
        const int bodies = world->bodyCount();
        if (destroyIt) {
            scene().destroy(rb);
        } else {
            rb.setEnabled(false);
        }
        // The removal gets one step to take effect before the resting place is read.
        engine.step(kFrame);
        const float stoppedAt = x(b);
        engine.stepFrames(10, kFrame);
        EXPECT_FLOAT_EQ(x(b), stoppedAt) << b.name();
        EXPECT_EQ(world->bodyCount(), bodies) << "the collider stays, as a static one";

        Tweens::move(b, {2, 10, 0}, 0.2f);
        // 15 frames are 0.3 seconds, longer than the 0.2 second tween, so it has finished.
        engine.stepFrames(15, kFrame);
        EXPECT_NEAR(x(b), 2, 1e-4f) << b.name() << " rests inside the wall, unpushed";
        scene().destroy(b);
        // Both passes name their wall the same, so this one must be gone before the next pass
        // looks it up with find.
        scene().destroy(*scene().find("wall"));
        engine.step(kFrame);
    }
}

TEST_F(PhysicsTest, ABodyAddedLaterTakesOverItsColliders) {
    Object& b = box("crate", {0, 0}, {1, 1});
    // This step gives the lone collider its static body, which the Rigidbody2D added next has to
    // replace.
    engine.step(kFrame);
    auto& rb = b.addComponent<Rigidbody2D>();
    rb.setVelocity({1, 0});
    engine.stepFrames(50, kFrame);
    EXPECT_NEAR(x(b), 1, 1e-3f);
    EXPECT_EQ(world->bodyCount(), 1) << "the stand-in static body is gone";
}

// Each run in a fresh engine, as each headless run is a fresh process.
std::vector<float> runPile(float speed) {
    Engine engine;
    engine.addModule(std::make_unique<PhysicsWorld>());
    PhysicsWorld::instance()->setGravity({0, -9.8f});
    std::vector<Object*> balls;
    for (int i = 0; i < 12; ++i) {
        Object& o = engine.scene().create("b" + std::to_string(i));
        // The balls start in slanting rows and are sent left, straight down or right by turns. For
        // i = 5, x is 3.5 mod 3 = 0.5, y is 1.5, and 5 % 3 - 1 = 1 sends it right.
        o.transform().setPosition({std::fmod(i * 0.7f, 3.0f), i * 0.3f, 0});
        o.addComponent<Rigidbody2D>().setVelocity({speed * (i % 3 - 1), -speed});
        o.addComponent<CircleCollider2D>(0.3f);
        balls.push_back(&o);
    }
    engine.scene().create("floor").addComponent<BoxCollider2D>(Vec2{20, 1});
    engine.scene().find("floor")->transform().setPosition({0, -3, 0});
    engine.stepFrames(120, PhysicsTest::kFrame);
    std::vector<float> poses;
    for (Object* o : balls) {
        poses.push_back(o->transform().position().x);
        poses.push_back(o->transform().rotation());
    }
    return poses;
}

TEST(PhysicsRun, TheSameInputsGiveTheSamePoses) {
    const auto first = runPile(1.5f);
    // The poses are compared exactly, with no tolerance. The run at 1.6 shows that they do depend
    // on the speed, so the equality means something.
    EXPECT_EQ(first, runPile(1.5f));
    EXPECT_NE(first, runPile(1.6f));
}

}  // namespace
