#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/EngineModule.h"
#include "engine/core/FrameWake.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/TweenManager.h"

namespace engine {

// The frame loop and everything it drives. One engine exists at a time;
// tests make a fresh one each and step it with a fixed frame time.
//
// One frame: modules read input; pending starts run; fixed steps
// (fixedUpdate, then physics) as many as the game time asks; update;
// delayed calls; routines; tweens; lateUpdate; render; then destructions
// and a requested scene change are applied.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& instance();
    static bool exists();

    Scene& scene() { return *scene_; }
    SceneRegistry& registry() { return registry_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayed_; }
    TweenManager& tweens() { return tweens_; }

    // Replaces the current scene at the end of the frame. An unknown name
    // is logged and loads nothing.
    void loadScene(std::string name);
    // Loads at once (start-up and tests); same rules.
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return scene_->name(); }
    bool sceneChangePending() const { return pendingLoad_.has_value(); }

    // Runs one frame that took `realSeconds` of real time.
    void step(double realSeconds);
    void stepFrames(int frames, double realSeconds);
    // Steps frames of `dt` until `seconds` of real time have passed.
    void stepFor(double seconds, double dt);

    void addModule(std::unique_ptr<EngineModule> module);
    template <class T>
    T* module() const {
        for (const auto& m : modules_) {
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        }
        return nullptr;
    }

    // What the frame loop needs to know to sleep between frames: whether
    // anything moves, and when the next wait ends.
    FrameWake nextWake() const;

    // After this much real time with no input, while nothing that ends on
    // its own is on the go (a one-shot tween, a routine's short wait, a
    // moving body, a scene change), the screen rests: what loops for ever
    // stands still where it is, nothing is drawn, and the game logic and
    // timers run on. Input wakes it in the same frame. Never, unless set:
    // stepping at a fixed frame time behaves as it always did.
    void setRestAfter(double seconds) { restAfter_ = seconds; }
    double restAfter() const { return restAfter_; }
    bool resting() const { return resting_; }
    // A timer or a routine's wait ran game logic this frame: what it changed
    // (a timer bar's step, a swapped picture) is drawn though the screen rests.
    bool stirred() const { return stirred_; }

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    void runStarts();
    void runFixed(float gameDelta);
    template <class Fn>
    void forEachLive(Fn&& fn);
    void applyPendingLoad();
    // Nothing that ends on its own is on the go (with the rest so far).
    bool calm() const;

    std::unique_ptr<Scene> scene_;
    SceneRegistry registry_;
    RoutineScheduler routines_;
    DelayedCalls delayed_;
    TweenManager tweens_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::optional<std::string> pendingLoad_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    double restAfter_ = std::numeric_limits<double>::infinity();
    double untouched_ = 0;
    bool resting_ = false;
    bool stirred_ = false;
};

}  // namespace engine
