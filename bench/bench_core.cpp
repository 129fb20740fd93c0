// Cost of one engine frame: an empty scene, and a scene whose 1,000 objects
// each run a tween and a timed routine.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Tweens.h"

namespace {

// The load on each object: a routine that wakes again and again, and a scale tween, both begun in
// start.
class Bobber : public engine::Component {
public:
    engine::Routine bob() {
        // The loop never returns, so the routine stays alive for the whole measurement. A wait of
        // 0.05 s spans about three steps of 1/60 s.
        for (;;) {
            transform().rotate(1);
            co_await engine::waitSeconds(0.05);
        }
    }

protected:
    void start() override {
        startRoutine(bob());
        engine::Tweens::scale(object(), 2.0f, 1.0f).setLoops(-1, true);
    }
};

void EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) engine.step(1.0 / 60.0);
}
BENCHMARK(EmptyFrame);

void ThousandTweeningObjects(benchmark::State& state) {
    engine::Engine engine;
    engine.registry().add("busy", [](engine::Scene& s) {
        for (int i = 0; i < 1000; ++i) s.create("o" + std::to_string(i)).addComponent<Bobber>();
    });
    engine.loadSceneNow("busy");
    // One step outside the timing, so that first-step work is not counted.
    engine.step(1.0 / 60.0);
    for (auto _ : state) engine.step(1.0 / 60.0);
    // Read after the timed loop, these counts show whether the load was still there at the end.
    state.counters["tweens"] = static_cast<double>(engine.tweens().count());
    state.counters["routines"] = static_cast<double>(engine.routines().count());
}
BENCHMARK(ThousandTweeningObjects);

}  // namespace
