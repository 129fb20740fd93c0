/*
 * Declares the scene object and defines its component templates. Adding a component builds it,
 * pairs it with a copy function for its exact type and hands both to attach, which links it and
 * tells the scene. Lookups test components by dynamic type in the order they were attached, and
 * the searches through children first gather the objects with collect. Parent and child pointers
 * are plain links, while components are owned by their object.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tracked.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: a name, a tag, an active flag, a transform, ordered
// children and components. Objects are made and owned by the scene.
class Object : public Tracked {
public:
    Object(Scene& scene, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    // This object's own flag; it can be true while an inactive ancestor keeps the object inactive.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // nullptr for a root, which is listed by the scene instead.
    Object* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr when out of range.
    Object* child(int index) const;
    // A live list: setParent and setSiblingIndex change it, so copy it before moving children in a
    // loop.
    const std::vector<Object*>& children() const { return children_; }
    // A direct child by name, or a path "A/B" of names.
    Object* findChild(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Object& ancestor) const;
    // Keeps the world position, rotation and scale unless told otherwise.
    void setParent(Object* parent, bool worldPositionStays = true);

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    // The first match in attach order, or nullptr. T may be a base class of the component.
    template <class T>
    T* getComponent() const;
    // Searches this object first, then its descendants, parents before their children.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // addComponent may move this list's storage, which breaks a loop over it; pointers to the
    // components themselves stay good.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return *scene_; }
    bool destroyPending() const { return destroyPending_; }
    bool keptAcrossLoads() const { return kept_; }

private:
    friend class Scene;
    friend class Component;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    Component& attach(std::unique_ptr<Component> c, Cloner cloner);
    template <class T>
    static std::unique_ptr<Component> cloneAs(const Component& c);
    void collect(std::vector<Object*>& out, bool includeInactive);

    // Not owned, and never null as it is taken from a reference.
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;
    bool kept_ = false;
    // Built with a reference to this object before the members below are initialised, so its
    // constructor must not use them.
    Transform transform_;
    Object* parent_ = nullptr;
    // Not owned; the order is the sibling order.
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Runs parallel to components_: entry i copies component i.
    std::vector<Cloner> cloners_;
};

template <class T>
std::unique_ptr<Component> Object::cloneAs(const Component& c) {
    // A type that cannot be copied still compiles as a component; its cloner returns nullptr,
    // which callers must expect.
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // The concrete type is known only here, so the matching cloner is picked now; later the
    // component is seen only as a Component.
    return static_cast<T&>(attach(std::move(c), &cloneAs<T>));
}

template <class T>
T* Object::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    // Gathers every match before taking the first, so it costs a full walk of the subtree.
    auto all = getComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<Object*> objs;
    // collect is not const because it hands out mutable pointers; it changes nothing in the tree.
    const_cast<Object*>(this)->collect(objs, includeInactive);
    std::vector<T*> out;
    for (Object* o : objs) {
        for (const auto& c : o->components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

}  // namespace engine
