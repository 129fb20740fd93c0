#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"

class b2World;
class b2Fixture;

namespace engine {

class Collider;
class Object;

// Works out, after each physics step, which collider pairs began, kept or
// stopped touching, and calls the components' contact hooks. Everything is
// collected first and dispatched afterwards, and both sides are looked up
// again before every call, so a handler may destroy, disable or change
// anything.
//
// Trigger pairs are found by testing each trigger's shape against what lies
// under it, so a trigger moved by its transform works like any other. A
// pair counts when at least one side moves with a dynamic or kinematic
// body. Solid contacts come from Box2D and need a dynamic body.
class ContactTracker {
public:
    using Key = std::uint64_t;
    static Key keyOf(const Tracked& t);
    static Collider* colliderOf(b2Fixture& f);

    void afterStep(b2World& world);
    // A collider leaves the world (disabled, deactivated or destroyed): its
    // trigger partners hear it exit, now, while it still exists.
    void colliderRemoved(Collider& c);
    void clear();

private:
    using PairKey = std::pair<Key, Key>;
    enum class Kind { Enter, Stay, Exit, Collide };
    struct Pair {
        Handle<Collider> a;
        Handle<Collider> b;
    };
    struct Event {
        Kind kind;
        Pair pair;
        Collision forA;
        Collision forB;
    };

    static PairKey pairKey(const Collider& a, const Collider& b);
    void findSolid(b2World& world, std::vector<Event>& out);
    void findTriggers(b2World& world, std::vector<Event>& out);
    static void dispatch(const Event& e);
    static void callAll(Object& receiver, Kind kind, Collider& other, const Collision* hit);

    std::map<PairKey, Pair> triggers_;
    std::vector<PairKey> solids_;  // sorted
};

}  // namespace engine
