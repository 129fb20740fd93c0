#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/physics/ContactTracker.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider;
class Rigidbody2D;

// The 2D physics of the running scene, on Box2D (world units are metres).
// Add it to the engine once: engine.addModule(std::make_unique<PhysicsWorld>()).
//
// Each fixed step (50 Hz): bodies and shapes are brought in line with the
// scene (new, changed, moved by their transform), Box2D steps, moving
// bodies write their pose back to their transforms, and then the contact
// hooks run. Bodies and fixtures are only made or removed here and when a
// component is disabled, never while Box2D is stepping.
class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The newest world, or nullptr when there is none.
    static PhysicsWorld* instance();

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    void fixedStep(float dt) override;
    // Live while a body moves (Box2D puts bodies at rest to sleep).
    void wake(FrameWake& wake) const override;

    // Every enabled collider, triggers included, touching the circle, in the
    // order the colliders joined the world. Right even before the first
    // step after objects were made or moved.
    std::vector<Collider*> overlapCircleAll(Vec2 centre, float radius);
    // The first collider whose shape holds the point, or nullptr.
    Collider* overlapPoint(Vec2 point);

    // Brings Box2D in line with the scene; steps and queries do it first.
    void sync();

    // For the components.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody2D& rb);
    void remove(Rigidbody2D& rb);
    b2Body* bodyOf(const Rigidbody2D& rb) const;
    void applyMass(const Rigidbody2D& rb);

    // Box2D bodies in the world, for tests.
    int bodyCount() const;

private:
    using Key = ContactTracker::Key;
    struct ColliderEntry {
        Handle<Collider> collider;
        Key key = 0;
        b2Body* body = nullptr;
        bool ownsBody = false;
        Key home = 0;  // the rigidbody it rides on, 0 for its own static body
        std::vector<b2Fixture*> fixtures;
        std::vector<float> shape;  // what the fixtures were built from
    };
    struct BodyEntry {
        Handle<Rigidbody2D> rigidbody;
        Key key = 0;
        b2Body* body = nullptr;
        Vec2 position;
        float angle = 0;  // radians
    };

    void scanScene();
    void createBody(BodyEntry& e);
    void destroyBody(BodyEntry& e);
    void syncCollider(ColliderEntry& e);
    const BodyEntry* findBody(Key key) const;
    void dropFixtures(ColliderEntry& e);
    void writeBack();
    template <class Accept>
    std::vector<Collider*> query(Vec2 lo, Vec2 hi, Accept&& accept);

    std::unique_ptr<b2World> world_;
    // Kept in the order they joined, so that the same scene built the same
    // way steps the same way, whatever ids its components were given.
    std::map<std::uint64_t, ColliderEntry> colliders_;
    std::map<std::uint64_t, BodyEntry> bodies_;
    std::unordered_map<Key, std::uint64_t> joined_;
    ContactTracker contacts_;
    std::uint64_t nextOrder_ = 1;
    bool scanned_ = false;
};

}  // namespace engine
