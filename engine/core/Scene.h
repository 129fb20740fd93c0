#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;

// Every live object: those of the current scene and those kept across
// loads. Creation is immediate; destruction is marked and carried out at the
// end of the frame, so nothing is freed under a running loop.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Name of the scene last loaded ("" before the first load).
    const std::string& name() const { return name_; }

    Object& create(std::string name, Object* parent = nullptr);
    // A copy of the object and its whole subtree with all components that
    // can be copied; handles into the subtree follow the copy where the
    // component asks for it (Component::remapHandles).
    Object& instantiate(const Object& original, Object* parent = nullptr);
    void destroy(Object& object);
    void destroy(Component& component);
    // Moves the object to the top level and keeps it when scenes change.
    void keepAcrossLoads(Object& object);

    // Active objects only, depth first over the top-level objects in order.
    Object* find(std::string_view name) const;
    std::vector<Object*> findAll(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;

    const std::vector<Object*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // True while a scene builder runs: awake waits until it returns, as the
    // builder sets fields after adding components.
    bool building() const { return building_; }
    // Called by a builder that could not build the scene (a bad scene
    // file): the engine drops what was made and goes to the fallback scene.
    void failBuild() { buildFailed_ = true; }
    bool buildFailed() const { return buildFailed_; }

private:
    friend class Engine;
    friend class Object;
    friend class Component;
    friend class FrameRunner;

    void registerComponent(Component& c);
    void componentAttached(Component& c);
    void activationChanged(Object& object, bool nowActive);
    void wake(Component& c);
    void disableHooks(Component& c);
    void markDestroyed(Object& object);
    void flushDestroyed();
    void destroyNow(Object& object);
    void unloadCurrent();
    void beginBuild(std::string name);
    void endBuild();
    void endBuildFailed();
    void collectAll(std::vector<Object*>& out, bool includeInactive) const;

    Engine& engine_;
    std::string name_;
    bool building_ = false;
    bool buildFailed_ = false;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Handle<Component>> components_;  // creation order
    std::vector<Handle<Object>> pendingDestroy_;
    std::vector<Handle<Component>> pendingComponentDestroy_;
    std::vector<Handle<Component>> builtComponents_;
};

template <class T>
std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<Object*> objs;
    collectAll(objs, includeInactive);
    std::vector<T*> out;
    for (Object* o : objs) {
        for (const auto& c : o->components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* Scene::findObjectOfType(bool includeInactive) const {
    auto all = findObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
