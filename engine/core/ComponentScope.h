#pragma once

#include "engine/core/Tracked.h"

namespace engine {

// The component whose code runs now: the engine opens a scope around every
// hook, routine step, delayed call and tween completion. A tween started
// inside one is bound to that component and ends with it, so a completion
// never runs on a component that is gone.
class ComponentScope {
public:
    explicit ComponentScope(TrackedId owner);
    explicit ComponentScope(const Tracked& owner) : ComponentScope(owner.trackedId()) {}
    ~ComponentScope();
    ComponentScope(const ComponentScope&) = delete;
    ComponentScope& operator=(const ComponentScope&) = delete;

    // Empty outside any component's code (tests, modules, the loop).
    static TrackedId current();

private:
    TrackedId previous_;
};

}  // namespace engine
