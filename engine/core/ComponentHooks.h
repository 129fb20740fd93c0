/*
 * Lets code outside Component call its protected hooks, through the friendship that class grants.
 * The wrappers open a ComponentScope so that a tween started inside a hook is bound to the right
 * component, and the scope puts the previous owner back on return, which keeps nested hooks
 * correct. Nothing here tests whether the component is enabled, awake or started: that is up to
 * the caller.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentScope.h"

namespace engine {

// The engine's and its modules' way to call a component's protected hooks.
// Each hook runs in the component's scope (see ComponentScope).
class ComponentHooks {
public:
    static void awake(Component& c) {
        ComponentScope scope(c);
        c.awake();
    }
    static void onEnable(Component& c) {
        ComponentScope scope(c);
        c.onEnable();
    }
    static void onDisable(Component& c) {
        ComponentScope scope(c);
        c.onDisable();
    }
    static void onSceneLoaded(Component& c) {
        ComponentScope scope(c);
        c.onSceneLoaded();
    }
    // Does not set the started flag; Engine::runStarts sets it before calling, so a component is
    // not started again on a later pass.
    static void start(Component& c) {
        ComponentScope scope(c);
        c.start();
    }
    static void update(Component& c) {
        ComponentScope scope(c);
        c.update();
    }
    static void fixedUpdate(Component& c) {
        ComponentScope scope(c);
        c.fixedUpdate();
    }
    static void lateUpdate(Component& c) {
        ComponentScope scope(c);
        c.lateUpdate();
    }
    // An empty owner is set, rather than no scope opened, so that a scope already open around this
    // call cannot claim the tween either.
    static void onDestroy(Component& c) {
        // A tween started while going away is meant to outlive the component.
        ComponentScope scope(TrackedId{});
        c.onDestroy();
    }
    static void triggerEnter(Component& c, Collider& other) {
        ComponentScope scope(c);
        c.onTriggerEnter(other);
    }
    static void triggerStay(Component& c, Collider& other) {
        ComponentScope scope(c);
        c.onTriggerStay(other);
    }
    static void triggerExit(Component& c, Collider& other) {
        ComponentScope scope(c);
        c.onTriggerExit(other);
    }
    static void collisionEnter(Component& c, const Collision& hit) {
        ComponentScope scope(c);
        c.onCollisionEnter(hit);
    }
    // Opens no scope, so whichever owner is current stays current during the remapping.
    static void remapHandles(Component& c, const HandleRemap& map) { c.remapHandles(map); }
    static bool started(const Component& c) { return c.started_; }
    static bool awoken(const Component& c) { return c.awoken_; }
};

}  // namespace engine
