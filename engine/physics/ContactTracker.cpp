/*
 * Turns the state Box2D is left in after a step into hook calls. Each pass rebuilds the set of
 * touching pairs and compares it with the set kept from the pass before, so a beginning or an end
 * is a difference between two snapshots. Solid events are queued ahead of trigger events, and
 * dispatch starts once both kept sets hold the new state, so a handler that leads back into
 * colliderRemoved disturbs no loop over them. Pairs are keyed by packed ids, the same values the
 * fixtures carry as user data.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// A side may hear about a contact only while it takes part in the scene.
bool listening(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->object().destroyPending();
}

Vec2 toVec(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

ContactTracker::Key ContactTracker::keyOf(const Tracked& t) {
    const TrackedId id = t.trackedId();
    // Index in the high half, generation in the low: index 3 with generation 2 gives 0x300000002.
    return (static_cast<Key>(id.index) << 32) | id.generation;
}

Collider* ContactTracker::colliderOf(b2Fixture& f) {
    // The user data is a packed key, not an address, so the collider is looked up by id and
    // callers must be ready for null.
    const auto key = static_cast<Key>(f.GetUserData().pointer);
    const TrackedId id{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
    return static_cast<Collider*>(Tracked::resolve(id));
}

ContactTracker::PairKey ContactTracker::pairKey(const Collider& a, const Collider& b) {
    const Key ka = keyOf(a);
    const Key kb = keyOf(b);
    // Smaller key first: (9, 5) and (5, 9) both become {5, 9}, whichever fixture Box2D names A.
    return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
}

void ContactTracker::afterStep(b2World& world) {
    std::vector<Event> events;
    findSolid(world, events);
    findTriggers(world, events);
    for (const Event& e : events) dispatch(e);
}

void ContactTracker::findSolid(b2World& world, std::vector<Event>& out) {
    std::vector<PairKey> now;
    std::vector<PairKey> fresh;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Box2D also lists contacts whose bounding boxes overlap while the shapes are still apart.
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Collider* a = colliderOf(*fa);
        Collider* b = colliderOf(*fb);
        if (!a || !b || a == b) continue;
        const PairKey key = pairKey(*a, *b);
        // Recorded for old pairs too, since this list replaces solids_ below; a pair left out
        // would begin again at the next step.
        now.push_back(key);
        if (std::binary_search(solids_.begin(), solids_.end(), key)) continue;
        // Shapes may touch at more than one contact; the pair begins once.
        if (std::find(fresh.begin(), fresh.end(), key) != fresh.end()) continue;
        fresh.push_back(key);

        b2WorldManifold m;
        c->GetWorldManifold(&m);
        const int n = c->GetManifold()->pointCount;
        b2Vec2 point = m.points[0];
        // A touching manifold has one or two points. With two, the middle is reported: (0, 0) and
        // (2, 0) give (1, 0).
        if (n > 1) point = 0.5f * (m.points[0] + m.points[1]);
        // Velocity at the point includes the body's spin, and is read after the solver has already
        // acted on the contact.
        const b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
        const b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
        // Box2D's normal points from A to B.
        Event e{Kind::Collide, {a, b}, {}, {}};
        e.forA = {b, &b->object(), toVec(point), toVec(-m.normal), toVec(vb - va)};
        e.forB = {a, &a->object(), toVec(point), toVec(m.normal), toVec(va - vb)};
        out.push_back(e);
    }
    // The binary search in the next pass needs sorted keys, and a pair touching at several
    // contacts was added several times.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    solids_ = std::move(now);
}

void ContactTracker::findTriggers(b2World& world, std::vector<Event>& out) {
    struct Query : b2QueryCallback {
        b2Fixture* self = nullptr;
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* f) override {
            // Fixtures on one body, such as colliders riding the same rigidbody, do not trigger
            // each other.
            if (f->GetBody() == self->GetBody()) return true;
            if (f->GetBody()->GetType() == b2_staticBody &&
                self->GetBody()->GetType() == b2_staticBody) {
                return true;
            }
            // The query only matches bounding boxes, so the real shapes are tested here. Returning
            // true in every branch keeps the query going.
            if (b2TestOverlap(self->GetShape(), 0, f->GetShape(), 0,
                              self->GetBody()->GetTransform(), f->GetBody()->GetTransform())) {
                hits.push_back(f);
            }
            return true;
        }
    };

    std::map<PairKey, Pair> now;
    std::vector<PairKey> order;
    Query q;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (!f->IsSensor()) continue;
            q.self = f;
            q.hits.clear();
            world.QueryAABB(&q, f->GetAABB(0));
            Collider* a = colliderOf(*f);
            if (!a) continue;
            for (b2Fixture* g : q.hits) {
                Collider* b = colliderOf(*g);
                if (!b || b == a) continue;
                const PairKey key = pairKey(*a, *b);
                // Two overlapping triggers find each other once from each side; emplace accepts
                // only the first. The order list keeps the sequence of discovery, where the map
                // would go by id.
                if (now.emplace(key, Pair{a, b}).second) order.push_back(key);
            }
        }
    }

    for (const PairKey& key : order) {
        const Pair& p = now.at(key);
        // A new pair gets Enter and then Stay in the same pass.
        if (!triggers_.count(key)) out.push_back({Kind::Enter, p, {}, {}});
        out.push_back({Kind::Stay, p, {}, {}});
    }
    for (const auto& [key, p] : triggers_) {
        // What is left was touching last time and is not now. If a side has been destroyed its
        // handle is empty, and dispatch drops the event.
        if (now.count(key)) continue;
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        // A trigger made solid leaves quietly: it fires nothing more.
        if (a && b && !a->isTrigger() && !b->isTrigger()) continue;
        out.push_back({Kind::Exit, p, {}, {}});
    }
    triggers_ = std::move(now);
}

void ContactTracker::colliderRemoved(Collider& c) {
    // Partners are copied and the pairs erased before any hook runs, so a hook that removes
    // another collider cannot break this loop. Solid pairs are forgotten without a call.
    const Key k = keyOf(c);
    std::vector<Handle<Collider>> partners;
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        if (it->first.first == k || it->first.second == k) {
            partners.push_back(it->second.a.get() == &c ? it->second.b : it->second.a);
            it = triggers_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(solids_, [k](const PairKey& p) { return p.first == k || p.second == k; });
    Handle<Collider> self(c);
    for (auto& h : partners) {
        Collider* other = h.get();
        // Checked again for each partner, as the previous hook may have destroyed this collider or
        // disabled the next one.
        if (!self || !listening(other)) continue;
        if (!c.isTrigger() && !other->isTrigger()) continue;
        callAll(other->object(), Kind::Exit, c, nullptr);
    }
}

void ContactTracker::clear() {
    // No exit is sent, and pairs still touching at the next pass count as new.
    triggers_.clear();
    solids_.clear();
}

void ContactTracker::dispatch(const Event& e) {
    // Looked up again before each side: the first handler may have changed
    // or removed either collider.
    auto ready = [&e](Collider*& a, Collider*& b) {
        a = e.pair.a.get();
        b = e.pair.b.get();
        if (!a || !b) return false;
        // An exit needs only the receiving side to be listening, so it still arrives when the
        // other collider has been disabled.
        if (e.kind == Kind::Exit) return true;
        if (!listening(a) || !listening(b)) return false;
        return e.kind == Kind::Collide || a->isTrigger() || b->isTrigger();
    };
    Collider* a = nullptr;
    Collider* b = nullptr;
    if (ready(a, b) && listening(a)) callAll(a->object(), e.kind, *b, &e.forA);
    if (ready(a, b) && listening(b)) callAll(b->object(), e.kind, *a, &e.forB);
}

void ContactTracker::callAll(Object& receiver, Kind kind, Collider& other, const Collision* hit) {
    // A copy of handles, because a hook may add or destroy components, or the receiver itself,
    // which is not touched again after this loop.
    std::vector<Handle<Component>> comps;
    for (const auto& c : receiver.components()) comps.emplace_back(*c);
    Handle<Collider> otherHandle(other);
    for (auto& h : comps) {
        Component* c = h.get();
        if (!otherHandle) return;
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Enter:
                ComponentHooks::triggerEnter(*c, other);
                break;
            case Kind::Stay:
                ComponentHooks::triggerStay(*c, other);
                break;
            case Kind::Exit:
                ComponentHooks::triggerExit(*c, other);
                break;
            case Kind::Collide:
                ComponentHooks::collisionEnter(*c, *hit);
                break;
        }
    }
}

}  // namespace engine
