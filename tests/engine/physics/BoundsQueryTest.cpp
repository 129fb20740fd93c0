/*
 * These tests ask colliders and the world directly about bounds, points and overlaps, without
 * going through contact hooks. Most change a transform or a collider and read the answer with no
 * step in between, so the answers have to come from the current state and not from the last step.
 * The final test does step, to show that shapes without area block nothing.
 */
#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;

namespace {

// Compares the two corners within a small tolerance, as turning and scaling leave rounding errors;
// the text names the failing case.
void expectRect(const Rect& r, Vec2 lo, Vec2 hi, const std::string& what) {
    EXPECT_NEAR(r.min().x, lo.x, 1e-4f) << what;
    EXPECT_NEAR(r.min().y, lo.y, 1e-4f) << what;
    EXPECT_NEAR(r.max().x, hi.x, 1e-4f) << what;
    EXPECT_NEAR(r.max().y, hi.y, 1e-4f) << what;
}

TEST_F(PhysicsTest, BoundsFollowTheTransformInTheSameFrame) {
    // The offset is scaled and turned along with the object. Scaled by 2 it becomes (1, 0), so the
    // centre is (2, 1) and the 4 x 2 box runs from (0, 0) to (4, 2). Turned a quarter it becomes
    // (0, 0.5), so the centre is (1, 1.5) and the box is 1 wide and 2 high.
    struct Case {
        const char* what;
        std::function<void(Object&)> change;
        Vec2 lo, hi;
    };
    // A 2 x 1 box with its offset (0.5, 0) on an object at (1, 1).
    const Case cases[] = {
        {"as placed", [](Object&) {}, {0.5f, 0.5f}, {2.5f, 1.5f}},
        {"dragged",
         [](Object& o) {
             o.transform().setPosition({-3, 2, 0});
         },
         {-3.5f, 1.5f},
         {-1.5f, 2.5f}},
        {"scaled", [](Object& o) { o.transform().setLocalScale(2); }, {0, 0}, {4, 2}},
        {"turned a quarter",
         [](Object& o) { o.transform().setRotation(90); },
         {0.5f, 0.5f},
         {1.5f, 2.5f}},
        {"parent moved",
         [](Object& o) {
             o.setParent(&o.scene().create("holder"), true);
             // The parent moves after the object has been attached, so its shift of 10 reaches the
             // collider: 0.5 to 2.5 becomes 10.5 to 12.5.
             o.parent()->transform().setPosition({10, 0, 0});
         },
         {10.5f, 0.5f},
         {12.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        Object& o = box(c.what, {1, 1}, {2, 1});
        o.getComponent<Collider>()->setOffset({0.5f, 0});
        // The step comes before the change, so that bounds kept from the last step would be out of
        // date and fail the case.
        engine.step(kFrame);
        c.change(o);
        // No step between the move and the read.
        expectRect(o.getComponent<Collider>()->bounds(), c.lo, c.hi, c.what);
    }

    Object& round = make("round", {0, 0});
    auto& circle = round.addComponent<CircleCollider2D>(0.5f);
    // A circle stays a circle under uneven scale: the larger factor makes the radius 0.5 * 3 =
    // 1.5, giving 4 - 1.5 to 4 + 1.5 on both axes.
    round.transform().setLocalScale(Vec3{1, 3, 1});
    round.transform().setPosition({4, 4, 0});
    expectRect(circle.bounds(), {2.5f, 2.5f}, {5.5f, 5.5f}, "circle takes the larger scale");
}

TEST_F(PhysicsTest, PointAndBoxTestsAreWhatTheGameMeans) {
    Object& a = box("a", {0, 0}, {2, 2});
    // Turned by 45 degrees, the square reaches 1.414 along the axes. (1.3, 0) is inside, but (0.9,
    // 0.9) is not, as 0.9 + 0.9 is more than 1.414.
    a.transform().setRotation(45);
    auto& ca = *a.getComponent<Collider>();
    EXPECT_TRUE(ca.bounds().contains({1.3f, 0}));
    EXPECT_TRUE(ca.containsPoint({1.3f, 0}));
    EXPECT_FALSE(ca.containsPoint({0.9f, 0.9f})) << "inside the box, outside the diamond";
    EXPECT_TRUE(ca.bounds().contains({0.9f, 0.9f}));

    // This box starts at 1.2 on both axes, below the 1.414 where the bounds of the first one end.
    Object& b = box("b", {1.7f, 1.7f}, {1, 1});
    // The boxes of the two overlap although the shapes do not.
    EXPECT_TRUE(ca.intersects(*b.getComponent<Collider>()));
    b.transform().setPosition({3, 0, 0});
    EXPECT_FALSE(ca.intersects(*b.getComponent<Collider>()));
    b.transform().setPosition({1.8f, 0, 0});
    EXPECT_TRUE(b.getComponent<Collider>()->intersects(ca));
}

TEST_F(PhysicsTest, OverlapCircleFindsTheCollidersUnderAPointBeforeAnyStep) {
    // Two goods overlap under the finger, a third lies just beside them.
    Object& under = box("under", {0, 0}, {2, 2});
    Object& over = make("over", {0.8f, 0});
    over.addComponent<CircleCollider2D>(0.5f).setTrigger(true);
    box("beside", {1.75f, 0}, {0.5f, 0.5f});
    // The query circle covers x from 0.8 to 1.0: inside the first box, inside the trigger's
    // circle, and short of the third box, which starts at 1.5. Triggers count as hits too.
    auto hits = world->overlapCircleAll({0.9f, 0}, 0.1f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->object(), &under) << "in the order they were made";
    EXPECT_EQ(&hits[1]->object(), &over);

    // Moved, not stepped: the query still sees the new place.
    over.transform().setPosition({5, 5, 0});
    EXPECT_EQ(world->overlapCircleAll({0.9f, 0}, 0.1f).size(), 1u);
    // The moved circle ends at y = 5.5. A query circle at 5.55 reaches down to 5.45 and touches
    // it; one at 5.65 stops at 5.55 and misses.
    EXPECT_EQ(world->overlapCircleAll({5, 5.55f}, 0.1f).size(), 1u);
    EXPECT_TRUE(world->overlapCircleAll({5, 5.65f}, 0.1f).empty());

    over.getComponent<Collider>()->setEnabled(false);
    EXPECT_TRUE(world->overlapCircleAll({5, 5}, 0.1f).empty());
    EXPECT_EQ(world->overlapPoint({0.2f, 0.3f}), under.getComponent<Collider>());
    EXPECT_EQ(world->overlapPoint({9, 9}), nullptr);
}

TEST_F(PhysicsTest, BadShapesTakeNoPartButDoNotFail) {
    Object& flat = make("flat", {0, 0});
    // The three points lie on one line, so the outline encloses no area.
    auto& poly = flat.addComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
    box("empty", {0, 0}, {0, 0});
    Object& tiny = make("tiny", {0, 0});
    tiny.addComponent<CircleCollider2D>(0.0f);
    ball("rolling", {-2, 0}).getComponent<Rigidbody2D>()->setVelocity({4, 0});
    engine.stepFrames(50, kFrame);
    // A free ball gets from -2 to about 2 in this second; a shape blocking it at the origin would
    // keep it well below 1.5.
    EXPECT_GT(x(*scene().find("rolling")), 1.5f) << "rolled straight through";
    expectRect(poly.bounds(), {0, 0}, {2, 2}, "a flat outline still has bounds");

    // A proper triangle collides.
    poly.setPoints({{0, -1}, {1, 1}, {-1, 1}});
    // No step has run since setPoints, so the query has to see the new outline at once.
    EXPECT_EQ(world->overlapPoint({0, 0.5f}), &poly);
}

}  // namespace
