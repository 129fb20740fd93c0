/*
 * Gives each physics test a fresh engine with a physics world in it, short builders for test
 * objects, and one shared log of contact hooks. The builders run no step, so a test can still
 * adjust an object before the physics first sees it. Components added by listen all write to the
 * fixture's log, in the order the hooks arrive, and tests compare whole lines such as
 * "ball:enter:goal".
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// Writes every contact hook it gets as "kind:other" and can run a handler
// on each, so tests can do what a game script would inside the hook.
class ContactLog : public engine::Component {
public:
    using Handler = std::function<void(const std::string& kind, engine::Collider& other)>;
    // The log is borrowed and must outlive the component. The handler may be left empty.
    ContactLog(std::vector<std::string>* log, Handler handler = {})
        : log_(log), handler_(std::move(handler)) {}

    std::vector<engine::Collision> hits;

protected:
    void onTriggerEnter(engine::Collider& o) override { note("enter", o); }
    void onTriggerStay(engine::Collider& o) override { note("stay", o); }
    void onTriggerExit(engine::Collider& o) override { note("exit", o); }
    void onCollisionEnter(const engine::Collision& c) override {
        hits.push_back(c);
        // The collision is kept in hits even when its collider handle gives null; only the log
        // line and the handler are skipped then.
        if (engine::Collider* o = c.collider.get()) note("hit", *o);
    }

private:
    void note(const std::string& kind, engine::Collider& other) {
        // The line is written before the handler runs, because the handler may destroy either
        // object; nothing of theirs is read afterwards.
        log_->push_back(object().name() + ":" + kind + ":" + other.object().name());
        if (handler_) handler_(kind, other);
    }
    std::vector<std::string>* log_;
    Handler handler_;
};

struct PhysicsTest : ::testing::Test {
    static constexpr double kFrame = 0.02;  // one physics step per frame

    std::vector<std::string> log;  // outlives the engine, whose teardown may still log
    engine::Engine engine;
    // Borrowed: the engine owns the world as a module.
    engine::PhysicsWorld* world = nullptr;

    PhysicsTest() {
        auto w = std::make_unique<engine::PhysicsWorld>();
        // The pointer must be taken before the move, which leaves w null.
        world = w.get();
        engine.addModule(std::move(w));
    }

    engine::Scene& scene() { return engine.scene(); }

    engine::Object& make(const std::string& name, engine::Vec2 at) {
        engine::Object& o = scene().create(name);
        o.transform().setPosition({at.x, at.y, 0});
        return o;
    }
    // Has no Rigidbody2D, so the box acts as a static collider until a test adds one.
    engine::Object& box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                        bool trigger = false) {
        engine::Object& o = make(name, at);
        o.addComponent<engine::BoxCollider2D>(size).setTrigger(trigger);
        return o;
    }
    // A dynamic ball, as the labyrinth and the cars use.
    engine::Object& ball(const std::string& name, engine::Vec2 at, float radius = 0.25f) {
        engine::Object& o = make(name, at);
        o.addComponent<engine::Rigidbody2D>();
        o.addComponent<engine::CircleCollider2D>(radius);
        return o;
    }
    ContactLog& listen(engine::Object& o, ContactLog::Handler h = {}) {
        return o.addComponent<ContactLog>(&log, std::move(h));
    }
    // Counts entries equal to the whole text; a part such as "ball:enter" finds nothing.
    long count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    float x(engine::Object& o) { return o.transform().position().x; }
};
