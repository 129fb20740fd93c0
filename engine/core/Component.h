#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/HandleRemap.h"
#include "engine/core/RoutineId.h"
#include "engine/core/Tracked.h"

namespace engine {

class Object;
class Transform;
class Routine;
class Collider;
struct Collision;

// Behaviour attached to an object. The engine calls the hooks in this order:
// awake (once, when the object is first active), onEnable, onSceneLoaded
// (after a scene is built), start (before the component's first frame),
// then each frame fixedUpdate (0..n times, 50 Hz), update, lateUpdate; the
// contact hooks after each physics step; onDisable and onDestroy at the end.
// A component of an inactive object, or a disabled one, gets no hooks.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed routines, owned by this component: they end when it is
    // destroyed, disabled or its object deactivated. The routine runs at
    // once up to its first wait.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string name, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Delayed calls by name, in game time.
    void invoke(std::string name, float delay, std::function<void()> call);
    void invokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // True while it changes what is drawn on its own, frame by frame (a
    // clip, particles, a bar filling in update); the loop keeps drawing
    // while any active component says so.
    virtual bool animating() const { return false; }
    // True while all it animates is a loop with no end (a pulse, drifting
    // clouds, sparkles): decoration that rests where it is once nobody has
    // touched the game for a while, and carries on from there.
    virtual bool loopsForever() const { return false; }

    template <class T>
    Handle<T> handleAs() {
        return Handle<T>(static_cast<T*>(this));
    }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onSceneLoaded() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    // A clone calls this with the old-to-new ids of its subtree so that
    // handles into the copied subtree can follow the copy.
    virtual void remapHandles(const HandleRemap&) {}

private:
    friend class Object;
    friend class Scene;
    friend class ComponentHooks;
    friend class Engine;

    Object* object_ = nullptr;  // the owner; it outlives its components
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
};

}  // namespace engine
