/*
 * Implements the object tree: activation, ordered children, reparenting and component attachment.
 * A child sits in its parent's list and a root in the scene's, so the code that moves or finds an
 * object first picks the right list. Activation depends on the whole chain of ancestors, so
 * changes to a flag or a parent compare the state before and after and tell the scene only when it
 * really differs.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void Object::setActive(bool on) {
    if (active_ == on) return;
    // Taken before the flag changes. Under an inactive parent both readings are false, so the flag
    // is stored but the scene is not told.
    const bool wasActive = activeInHierarchy();
    active_ = on;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) scene_->activationChanged(*this, nowActive);
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Follows the path one name at a time; the first child with a matching name wins and there is no
// going back to try a namesake. An empty path returns this object, and "A/" finds the same child
// as "A".
Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const Object* c : at->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index counts the other siblings: in A, B, C, moving A to 2
    // gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void Object::setParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a loop
    // World values come from the parent chain, so they must be read before the links change.
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = parent;
    auto& to = parent_ ? parent_->children_ : scene_->roots_;
    to.push_back(this);

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
        // A zero parent scale cannot be divided out, so the world value is kept as it is. World
        // scale 2 under a parent of scale 4 gives local scale 0.5.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale(
            Vec3{div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) scene_->activationChanged(*this, nowActive);
}

Component& Object::attach(std::unique_ptr<Component> c, Cloner cloner) {
    // The owner is set before the scene hears of the component, and both lists grow together so
    // that an index names a component and its cloner.
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    cloners_.push_back(cloner);
    scene_->componentAttached(ref);
    return ref;
}

void Object::collect(std::vector<Object*>& out, bool includeInactive) {
    // An inactive object hides its whole subtree. Ancestors of the starting object are not looked
    // at.
    if (!includeInactive && !active_) return;
    out.push_back(this);
    for (Object* c : children_) c->collect(out, includeInactive);
}

}  // namespace engine
