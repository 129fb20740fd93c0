// Cost of one physics step: 200 dynamic balls rolling about a walled box
// with some triggers, as a busy minigame scene might hold, with and without
// their contact hooks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Gives the world hooks to call. The work in them is a bare increment, so what they add to a step
// is mostly the cost of calling them.
class Counter : public engine::Component {
public:
    int hits = 0;

protected:
    void onTriggerStay(engine::Collider&) override { ++hits; }
    void onCollisionEnter(const engine::Collision&) override { ++hits; }
};

// Lays out the same scene for the same arguments, with no random numbers, so runs can be compared.
void buildPile(engine::Engine& engine, int bodies, bool listeners) {
    engine::Scene& scene = engine.scene();
    auto wall = [&](float x, float y, float w, float h) {
        engine::Object& o = scene.create("wall");
        o.transform().setPosition({x, y, 0});
        o.addComponent<engine::BoxCollider2D>(engine::Vec2{w, h});
    };
    // The sizes match the spacing: 20 wide for side walls centred at x = -10 and 10, and 16 high
    // for walls centred at y = -8 and 8, so the corners close.
    wall(0, -8, 20, 1);
    wall(0, 8, 20, 1);
    wall(-10, 0, 1, 16);
    wall(10, 0, 1, 16);
    for (int i = 0; i < 10; ++i) {
        engine::Object& t = scene.create("trigger");
        // Ten triggers in a row across the middle, from x = -8 to 8.2.
        t.transform().setPosition({-8.0f + i * 1.8f, 0, 0});
        t.addComponent<engine::BoxCollider2D>(engine::Vec2{1, 1}).setTrigger(true);
    }
    for (int i = 0; i < bodies; ++i) {
        engine::Object& o = scene.create("ball" + std::to_string(i));
        // Twenty balls to a row; the integer division picks the row. Ball 45 is column 5 of row 2,
        // at (-4.5, -4.2). 200 balls end at y = 5.6, but from ball 220 on a row would start at y =
        // 8.4, beyond the top wall's centre.
        o.transform().setPosition({-9.0f + (i % 20) * 0.9f, -7.0f + (i / 20) * 1.4f, 0});
        auto& rb = o.addComponent<engine::Rigidbody2D>();
        // Speeds run from -3 to 3 across and -2 to 2 up, and the pair repeats only after 35 balls,
        // so neighbours move differently.
        rb.setVelocity({(i % 7) - 3.0f, (i % 5) - 2.0f});
        o.addComponent<engine::CircleCollider2D>(0.3f);
        if (listeners) o.addComponent<Counter>();
    }
}

void PhysicsStep(benchmark::State& state) {
    engine::Engine engine;
    engine.addModule(std::make_unique<engine::PhysicsWorld>());
    // The first argument is the number of balls, the second switches the Counter components on.
    buildPile(engine, static_cast<int>(state.range(0)), state.range(1) != 0);
    engine::PhysicsWorld& world = *engine::PhysicsWorld::instance();
    world.setGravity({0, -9.8f});
    for (int i = 0; i < 50; ++i) world.fixedStep(0.02f);  // let the pile settle into contacts
    // Calls the world directly rather than engine.step, so the rest of a frame stays out of the
    // figure.
    for (auto _ : state) world.fixedStep(0.02f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PhysicsStep)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

// The picking query a touch makes in a full scene.
void OverlapCircle(benchmark::State& state) {
    engine::Engine engine;
    engine.addModule(std::make_unique<engine::PhysicsWorld>());
    buildPile(engine, 200, false);
    engine::PhysicsWorld& world = *engine::PhysicsWorld::instance();
    world.fixedStep(0.02f);
    // No step runs between queries, so each iteration asks the same question of the same scene.
    for (auto _ : state) benchmark::DoNotOptimize(world.overlapCircleAll({0.5f, -2}, 0.1f));
}
BENCHMARK(OverlapCircle)->Unit(benchmark::kMicrosecond);

}  // namespace
