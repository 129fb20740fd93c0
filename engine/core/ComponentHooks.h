#pragma once

#include "engine/core/Component.h"

namespace engine {

// The engine's and its modules' way to call a component's protected hooks.
class ComponentHooks {
public:
    static void awake(Component& c) { c.awake(); }
    static void onEnable(Component& c) { c.onEnable(); }
    static void onDisable(Component& c) { c.onDisable(); }
    static void onSceneLoaded(Component& c) { c.onSceneLoaded(); }
    static void start(Component& c) { c.start(); }
    static void update(Component& c) { c.update(); }
    static void fixedUpdate(Component& c) { c.fixedUpdate(); }
    static void lateUpdate(Component& c) { c.lateUpdate(); }
    static void onDestroy(Component& c) { c.onDestroy(); }
    static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
    static void triggerStay(Component& c, Collider& other) { c.onTriggerStay(other); }
    static void triggerExit(Component& c, Collider& other) { c.onTriggerExit(other); }
    static void collisionEnter(Component& c, const Collision& hit) { c.onCollisionEnter(hit); }
    static void remapHandles(Component& c, const HandleRemap& map) { c.remapHandles(map); }
    static bool started(const Component& c) { return c.started_; }
    static bool awoken(const Component& c) { return c.awoken_; }
};

}  // namespace engine
