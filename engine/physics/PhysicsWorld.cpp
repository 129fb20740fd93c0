/*
 * Keeps a Box2D world in line with the scene's rigidbodies and colliders. Joining only records a
 * component; its body or fixtures are made in sync, which runs before each step and each query,
 * while leaving takes effect at once. A collider hangs on the body of its rigidbody, or on a
 * static body of its own when there is none. joined_ leads from a component's key to its join
 * number, under which its entry is stored. Each body entry also holds the pose last exchanged with
 * the transform, which tells a move by the game from one by the simulation.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeFixtures.h"

namespace engine {
namespace {

PhysicsWorld* gWorld = nullptr;

// Multiply to get degrees, divide to get radians: 90 / 57.2958 is about 1.5708.
constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;
// Reading a pose back through the parent chain rounds a little; anything
// below this is not a move by the game.
constexpr float kPoseTolerance = 1e-5f;

b2BodyType toBox2D(Rigidbody2D::BodyType t) {
    switch (t) {
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

Vec2 worldPosition(const Object& o) {
    const Vec3 p = o.transform().position();
    return {p.x, p.y};
}

float worldAngle(const Object& o) {
    return o.transform().rotation() / kDegPerRad;
}

bool moved(Vec2 a, float angleA, Vec2 b, float angleB) {
    // The angles are compared modulo a full turn, so a body that has spun to 370 degrees matches a
    // transform reading 10.
    return std::abs(a.x - b.x) > kPoseTolerance || std::abs(a.y - b.y) > kPoseTolerance ||
           std::abs(std::remainder(angleA - angleB, 2 * std::numbers::pi_v<float>)) >
               kPoseTolerance;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    gWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    // A world destroyed after a newer one was made must leave the newer one in place.
    if (gWorld == this) gWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::instance() {
    return gWorld;
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity({g.x, g.y});
}

int PhysicsWorld::bodyCount() const {
    return world_->GetBodyCount();
}

// Runs once, at the first sync. Components that already joined by themselves are skipped by add,
// so none is entered twice.
void PhysicsWorld::scanScene() {
    // Components enabled before this world was added never told it.
    scanned_ = true;
    if (!Engine::exists()) return;
    Scene& scene = Engine::instance().scene();
    for (Rigidbody2D* rb : scene.findObjectsOfType<Rigidbody2D>()) {
        if (rb->isActiveAndEnabled()) add(*rb);
    }
    for (Collider* c : scene.findObjectsOfType<Collider>()) {
        if (c->isActiveAndEnabled()) add(*c);
    }
}

void PhysicsWorld::add(Collider& c) {
    const Key key = ContactTracker::keyOf(c);
    // A second add keeps the first place and uses up no number. With nextOrder_ at 7, a new key
    // maps to 7, its entry goes under 7, and the next to join gets 8.
    if (!joined_.emplace(key, nextOrder_).second) return;
    ColliderEntry& e = colliders_[nextOrder_++];
    e.collider = c;
    e.key = key;
}

void PhysicsWorld::remove(Collider& c) {
    auto j = joined_.find(ContactTracker::keyOf(c));
    if (j == joined_.end()) return;
    auto it = colliders_.find(j->second);
    joined_.erase(j);
    if (it == colliders_.end()) return;
    dropFixtures(it->second);
    colliders_.erase(it);
    // Comes last because it runs hooks: a handler that queries the world no longer finds this
    // collider, and a nested remove returns early.
    contacts_.colliderRemoved(c);
}

void PhysicsWorld::add(Rigidbody2D& rb) {
    const Key key = ContactTracker::keyOf(rb);
    if (!joined_.emplace(key, nextOrder_).second) return;
    BodyEntry& e = bodies_[nextOrder_++];
    e.rigidbody = rb;
    e.key = key;
}

void PhysicsWorld::remove(Rigidbody2D& rb) {
    auto j = joined_.find(ContactTracker::keyOf(rb));
    if (j == joined_.end()) return;
    auto it = bodies_.find(j->second);
    joined_.erase(j);
    if (it == bodies_.end()) return;
    // Keep what Box2D knew so the component reads the same afterwards.
    if (b2Body* b = it->second.body) {
        rb.velocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        rb.angularVelocity_ = b->GetAngularVelocity() * kDegPerRad;
    }
    destroyBody(it->second);
    bodies_.erase(it);
}

const PhysicsWorld::BodyEntry* PhysicsWorld::findBody(Key key) const {
    auto j = joined_.find(key);
    if (j == joined_.end()) return nullptr;
    // Colliders and bodies share joined_ and one counter, so a collider's number is never found
    // among the bodies.
    auto it = bodies_.find(j->second);
    return it == bodies_.end() ? nullptr : &it->second;
}

b2Body* PhysicsWorld::bodyOf(const Rigidbody2D& rb) const {
    const BodyEntry* e = findBody(ContactTracker::keyOf(rb));
    // Null as well for a rigidbody that has joined but has not been through a sync yet.
    return e ? e->body : nullptr;
}

void PhysicsWorld::applyMass(const Rigidbody2D& rb) {
    b2Body* b = bodyOf(rb);
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Starts again from what the fixtures' densities give, so that repeated calls do not scale an
    // already scaled inertia.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // Without mass from the fixtures there is no ratio to scale by, and a mass that is not
    // positive leaves Box2D's own figures in place.
    if (md.mass <= 0 || !(rb.mass_ > 0)) return;
    // Inertia about the origin grows with density, as the mass does.
    md.I *= rb.mass_ / md.mass;
    // Set after the ratio above has used the old value. Fixtures weighing 4 with inertia 2 and a
    // wanted mass of 10 give a factor of 2.5, so inertia 5.
    md.mass = rb.mass_;
    b->SetMassData(&md);
}

void PhysicsWorld::createBody(BodyEntry& e) {
    const Rigidbody2D& rb = *e.rigidbody;
    b2BodyDef d;
    d.type = toBox2D(rb.type_);
    // Remembering the starting pose keeps the next sync from taking it for a move by the game.
    e.position = worldPosition(rb.object());
    e.angle = worldAngle(rb.object());
    d.position = {e.position.x, e.position.y};
    d.angle = e.angle;
    d.linearVelocity = {rb.velocity_.x, rb.velocity_.y};
    d.angularVelocity = rb.angularVelocity_ / kDegPerRad;
    d.gravityScale = rb.gravityScale_;
    d.linearDamping = rb.linearDamping_;
    d.angularDamping = rb.angularDamping_;
    d.fixedRotation = rb.fixedRotation_;
    d.bullet = rb.bullet_;
    d.userData.pointer = static_cast<uintptr_t>(e.key);
    e.body = world_->CreateBody(&d);
}

void PhysicsWorld::destroyBody(BodyEntry& e) {
    if (!e.body) return;
    // Its colliders stay behind; the next sync gives them static bodies.
    for (auto& [order, c] : colliders_) {
        if (c.home == e.key) {
            // Destroying the body frees its fixtures too, so these pointers are only forgotten.
            // The empty shape makes the next sync build new fixtures.
            c.fixtures.clear();
            c.shape.clear();
            c.body = nullptr;
            c.home = 0;
        }
    }
    world_->DestroyBody(e.body);
    e.body = nullptr;
}

void PhysicsWorld::dropFixtures(ColliderEntry& e) {
    // A body of its own takes its fixtures along. A rigidbody's body may carry other colliders, so
    // there only this collider's fixtures go.
    if (e.ownsBody && e.body) {
        world_->DestroyBody(e.body);
    } else if (e.body) {
        for (b2Fixture* f : e.fixtures) e.body->DestroyFixture(f);
    }
    e.fixtures.clear();
    e.shape.clear();
    e.body = nullptr;
    e.ownsBody = false;
    e.home = 0;
}

void PhysicsWorld::syncCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    Rigidbody2D* rb = c.attachedRigidbody();
    // A rigidbody that is attached but has not joined the world counts as none, and the collider
    // gets a static body.
    const BodyEntry* home = rb ? findBody(ContactTracker::keyOf(*rb)) : nullptr;
    if (home && !home->body) home = nullptr;
    const Key homeKey = home ? home->key : 0;

    // Starts afresh when the collider changed rigidbody, has neither a rigidbody nor a body of its
    // own, or still owns a static body after gaining a rigidbody. For a new entry the drop does
    // nothing.
    if (homeKey != e.home || (!home && !e.ownsBody) || (home && e.ownsBody)) dropFixtures(e);
    if (home) {
        e.body = home->body;
        e.home = homeKey;
    } else if (!e.body) {
        b2BodyDef d;
        d.type = b2_staticBody;
        const Vec2 p = worldPosition(c.object());
        d.position = {p.x, p.y};
        d.angle = worldAngle(c.object());
        d.userData.pointer = static_cast<uintptr_t>(e.key);
        e.body = world_->CreateBody(&d);
        e.ownsBody = true;
    } else {
        const Vec2 p = worldPosition(c.object());
        const float a = worldAngle(c.object());
        const b2Vec2 bp = e.body->GetPosition();
        if (moved(p, a, {bp.x, bp.y}, e.body->GetAngle())) e.body->SetTransform({p.x, p.y}, a);
    }

    // Worked out in the body's frame, so the body's pose must be up to date by now. A collider
    // that moves along with its body keeps its fixtures; one that shifts against it gets new ones.
    std::vector<float> shape = ShapeFixtures::local(c.worldShape(), e.body->GetTransform());
    if (!ShapeFixtures::same(shape, e.shape)) {
        for (b2Fixture* f : e.fixtures) e.body->DestroyFixture(f);
        e.fixtures = ShapeFixtures::build(*e.body, shape, c.isTrigger(), e.key);
        e.shape = std::move(shape);
        // Replacing fixtures makes Box2D recompute the mass from density, so the rigidbody's own
        // mass is put back.
        if (home) applyMass(*home->rigidbody);
    }
    for (b2Fixture* f : e.fixtures) {
        // A change of the trigger flag alone is made on the existing fixtures, without a rebuild.
        if (f->IsSensor() != c.isTrigger()) f->SetSensor(c.isTrigger());
    }
}

void PhysicsWorld::sync() {
    if (!scanned_) scanScene();
    // Bodies go first, because syncCollider can only attach to a body that already exists.
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        BodyEntry& e = it->second;
        // The component is gone without having been removed, so the key saved in the entry is used
        // to clear joined_.
        if (!e.rigidbody) {
            destroyBody(e);
            joined_.erase(e.key);
            it = bodies_.erase(it);
            continue;
        }
        if (!e.body) {
            createBody(e);
        } else {
            const Object& o = e.rigidbody->object();
            const Vec2 p = worldPosition(o);
            const float a = worldAngle(o);
            // Compared with the pose last exchanged, so movement by Box2D that writeBack has
            // passed on is not seen as a move by the game.
            if (moved(p, a, e.position, e.angle)) {
                e.body->SetTransform({p.x, p.y}, a);
                // Moved by code: awake, or a resting body it now overlaps
                // would never hear of the contact.
                e.body->SetAwake(true);
                e.position = p;
                e.angle = a;
            }
        }
        ++it;
    }
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        if (!it->second.collider) {
            dropFixtures(it->second);
            joined_.erase(it->second.key);
            it = colliders_.erase(it);
            continue;
        }
        syncCollider(it->second);
        ++it;
    }
}

void PhysicsWorld::writeBack() {
    for (auto& [order, e] : bodies_) {
        if (!e.body || e.body->GetType() == b2_staticBody || !e.rigidbody) continue;
        const b2Vec2 p = e.body->GetPosition();
        const float a = e.body->GetAngle();
        // A smaller change is not stored either, so slow drift adds up until it shows: at 0.000004
        // a step, the third step reaches 0.000012 and is written.
        if (!moved({p.x, p.y}, a, e.position, e.angle)) continue;
        Transform& t = e.rigidbody->transform();
        // Physics knows only x and y; the object's depth is kept.
        t.setPosition({p.x, p.y, t.position().z});
        t.setRotation(a * kDegPerRad);
        e.position = {p.x, p.y};
        e.angle = a;
    }
}

void PhysicsWorld::wake(FrameWake& wake) const {
    if (Time::timeScale() <= 0) return;
    for (const auto& [order, e] : bodies_) {
        const b2Body* b = e.body;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        // An awake dynamic body counts even at zero speed, since gravity or a contact may still
        // move it. A kinematic one moves only by its own velocity.
        if (b->GetType() == b2_dynamicBody || b->GetLinearVelocity().LengthSquared() > 0 ||
            b->GetAngularVelocity() != 0) {
            wake.atOnce();
            return;
        }
    }
}

void PhysicsWorld::fixedStep(float dt) {
    sync();
    // Eight velocity and three position iterations of the solver.
    world_->Step(dt, 8, 3);
    // Before the contact hooks, so that handlers read the new poses from the transforms.
    writeBack();
    contacts_.afterStep(*world_);
}

template <class Accept>
std::vector<Collider*> PhysicsWorld::query(Vec2 lo, Vec2 hi, Accept&& accept) {
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override {
            hits.push_back(f);
            return true;
        }
    } q;
    // Objects made or moved since the last step must be in the tree before it is searched.
    sync();
    b2AABB box;
    box.lowerBound = {lo.x, lo.y};
    box.upperBound = {hi.x, hi.y};
    world_->QueryAABB(&q, box);
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    for (b2Fixture* f : q.hits) {
        Collider* c = ContactTracker::colliderOf(*f);
        if (!c) continue;
        auto j = joined_.find(ContactTracker::keyOf(*c));
        if (j == joined_.end()) continue;
        // A collider with several fixtures can be hit several times but is returned once.
        const bool seen =
            std::any_of(found.begin(), found.end(), [c](const auto& p) { return p.second == c; });
        if (!seen && accept(*c)) found.emplace_back(j->second, c);
    }
    // Box2D reports hits in the order of its tree; sorting by join number makes the result
    // repeatable.
    std::sort(found.begin(), found.end());
    std::vector<Collider*> out;
    for (auto& [order, c] : found) out.push_back(c);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius) {
    // A negative radius would put the lower corner above the upper one. Centre (2, 3) with radius
    // 1 searches from (1, 2) to (3, 4).
    radius = std::max(radius, 0.0f);
    const Vec2 r{radius, radius};
    return query(centre - r, centre + r,
                 [&](const Collider& c) { return c.overlapsCircle(centre, radius); });
}

Collider* PhysicsWorld::overlapPoint(Vec2 point) {
    auto hits = query(point, point, [&](const Collider& c) { return c.containsPoint(point); });
    // The hits are sorted, so the front one joined the world first.
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
