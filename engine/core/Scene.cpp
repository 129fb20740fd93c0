/*
 * Keeps the scene's objects and takes their components through attaching, waking, disabling and
 * destruction. A new component wakes at once in componentAttached, or waits in builtComponents_
 * while building_ is set, until endBuild or the outermost instantiate wakes the batch. Calls to
 * destroy only queue; flushDestroyed later runs the hooks and frees the memory. Hooks can change
 * the tree or end components, so the loops around them run over handles and look each one up
 * again.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Keeps the objects of `all` not being destroyed whose name or tag (`field`)
// is `value`, in their order.
std::vector<Object*> liveWith(std::vector<Object*> all, const std::string& (Object::*field)() const,
                              std::string_view value) {
    // An object marked for destruction stays in the tree until the flush, so it has to be filtered
    // out here.
    std::erase_if(all,
                  [&](const Object* o) { return (o->*field)() != value || o->destroyPending(); });
    return all;
}

}  // namespace

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() = default;

Object& Scene::create(std::string name, Object* parent) {
    // The vector holds pointers, so the returned reference survives its growth.
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    // A new object starts as a root; setParent then moves it if a parent was given.
    roots_.push_back(&o);
    if (parent) o.setParent(parent, false);
    return o;
}

void Scene::registerComponent(Component& c) {
    components_.emplace_back(c);
}

void Scene::componentAttached(Component& c) {
    registerComponent(c);
    if (building_) {
        // Hooks wait until the batch is complete, so awake finds fields set and the tree in place.
        builtComponents_.emplace_back(c);
        return;
    }
    if (c.object().activeInHierarchy() && c.enabled()) wake(c);
}

// Awake once, then onEnable; used on creation and on every activation.
void Scene::wake(Component& c) {
    // Tells after the awake hook whether c still exists; without it the next read of c could touch
    // freed memory.
    Handle<Component> h(c);
    if (!c.awoken_) {
        // Set before the hook, so a nested wake of the same component does not run awake twice.
        c.awoken_ = true;
        ComponentHooks::awake(c);
        if (!h) return;
    }
    // Asked again here because awake may have switched the component or its object off. The flag
    // pairs each onEnable with one later onDisable.
    if (!c.enableNotified_ && c.isActiveAndEnabled()) {
        c.enableNotified_ = true;
        ComponentHooks::onEnable(c);
    }
}

void Scene::disableHooks(Component& c) {
    // Routines stop even if onEnable was never sent; onDisable goes only to a component that had
    // it.
    engine_.routines().stopAll(c);
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        ComponentHooks::onDisable(c);
    }
}

void Scene::activationChanged(Object& object, bool nowActive) {
    // Nothing has been woken yet during a build; whatever is active at its end is woken then.
    if (building_) return;
    std::vector<Object*> subtree;
    object.collect(subtree, true);
    // Gathered in full before the first hook runs, since hooks may add or remove children and
    // components.
    std::vector<Handle<Component>> affected;
    for (Object* o : subtree) {
        // Children switched off themselves stay as they are.
        if (o->activeInHierarchy() != nowActive) continue;
        for (auto& c : o->components_) affected.emplace_back(*c);
    }
    for (auto& h : affected) {
        Component* c = h.get();
        // An earlier hook in this loop may have ended the component or switched its object back.
        if (!c || c->object().activeInHierarchy() != nowActive) continue;
        if (nowActive) {
            if (c->enabled()) wake(*c);
        } else {
            disableHooks(*c);
        }
    }
}

Object& Scene::instantiate(const Object& original, Object* parent) {
    HandleRemap remap;
    std::vector<std::pair<const Object*, Object*>> pairs;
    // Copy the tree without hooks, then wake it as one piece.
    const bool wasBuilding = building_;
    building_ = true;
    std::function<Object&(const Object&, Object*)> copy = [&](const Object& src,
                                                              Object* newParent) -> Object& {
        // Made without the parent so that tag and active flag are in place before it joins the
        // tree.
        Object& dst = create(src.name_, nullptr);
        dst.tag_ = src.tag_;
        dst.active_ = src.active_;
        if (newParent) dst.setParent(newParent, false);
        // Written after setParent, so the copy ends with the source's local values.
        dst.transform_.setLocalPosition(src.transform_.localPosition());
        dst.transform_.setLocalRotation(src.transform_.localRotation());
        dst.transform_.setLocalScale(src.transform_.localScale());
        // Maps the original's id to the copy's, keyed by slot index. The full id is stored too, as
        // an index alone can be reused by a later thing.
        remap[src.trackedId().index] = {src.trackedId(), dst.trackedId()};
        for (std::size_t i = 0; i < src.components_.size(); ++i) {
            // cloners_ runs parallel to components_: entry i copies component i. An empty cloner
            // or a null result leaves that component out.
            auto cloner = src.cloners_[i];
            std::unique_ptr<Component> c = cloner ? cloner(*src.components_[i]) : nullptr;
            if (!c) {
                Log::error("a component of \"" + src.name_ + "\" cannot be copied; left out");
                continue;
            }
            remap[src.components_[i]->trackedId().index] = {src.components_[i]->trackedId(),
                                                            c->trackedId()};
            // Cleared whatever the cloner copied, or a copy of a running component would count as
            // awake already and miss its hooks.
            c->awoken_ = c->started_ = c->enableNotified_ = false;
            dst.attach(std::move(c), cloner);
        }
        pairs.emplace_back(&src, &dst);
        for (const Object* child : src.children_) copy(*child, &dst);
        return dst;
    };
    // Entries before this index were queued earlier in an enclosing build and are not part of this
    // copy.
    const std::size_t firstNew = builtComponents_.size();
    // The parent is attached only after the whole copy is made. If it lies inside the original,
    // attaching sooner would put the copy among the children still being walked.
    Object& top = copy(original, nullptr);
    if (parent) {
        top.setParent(parent, false);
    } else {
        // Without a parent the copy takes the original's world values as its local ones: an
        // original at local x 2 under an unrotated, unscaled parent at x 5 gives a copy at x 7.
        top.transform_.setLocalPosition(original.transform_.position());
        top.transform_.setLocalRotation(original.transform_.rotation());
        top.transform_.setLocalScale(original.transform_.lossyScale());
    }
    // If a scene builder made this call, building_ stays true, the new components remain queued
    // and endBuild wakes them.
    building_ = wasBuilding;
    std::vector<Handle<Component>> fresh(builtComponents_.begin() + static_cast<long>(firstNew),
                                         builtComponents_.end());
    if (!building_) builtComponents_.resize(firstNew);
    // Handles are remapped in all new components before any of them wakes, so awake already sees
    // the copy's own parts.
    for (auto& h : fresh) {
        if (Component* c = h.get()) ComponentHooks::remapHandles(*c, remap);
    }
    if (!building_) {
        for (auto& h : fresh) {
            Component* c = h.get();
            if (c && c->isActiveAndEnabled()) wake(*c);
        }
    }
    return top;
}

void Scene::destroy(Object& object) {
    // Also true for a child of a destroyed object, which goes down with its parent and needs no
    // entry of its own.
    if (object.destroyPending_) return;
    markDestroyed(object);
    pendingDestroy_.emplace_back(object);
}

void Scene::destroy(Component& component) {
    // Queuing a component twice does no harm: once it is erased, the second handle reads as empty.
    pendingComponentDestroy_.emplace_back(component);
}

// Marks the whole subtree at once so searches skip it, though only its top object is queued.
void Scene::markDestroyed(Object& object) {
    object.destroyPending_ = true;
    for (Object* c : object.children_) markDestroyed(*c);
}

void Scene::keepAcrossLoads(Object& object) {
    // unloadCurrent reads kept_ on roots only, so the object has to be one; its subtree stays with
    // it.
    if (object.parent_) object.setParent(nullptr, true);
    object.kept_ = true;
}

void Scene::destroyNow(Object& object) {
    // Children first, then the object's own components, as a tree comes down.
    std::vector<Handle<Object>> kids(object.children_.begin(), object.children_.end());
    // Each child erases itself from object.children_ as it goes, hence the loop over a copy.
    for (auto& k : kids) {
        if (Object* o = k.get()) destroyNow(*o);
    }
    std::vector<Handle<Component>> comps;
    for (auto& c : object.components_) comps.emplace_back(*c);
    for (auto& h : comps) {
        Component* c = h.get();
        if (!c) continue;
        disableHooks(*c);
        engine_.delayedCalls().cancelAll(*c);
        // A component that never had awake gets no onDestroy either.
        if (c->awoken_) ComponentHooks::onDestroy(*c);
    }
    // The raw pointer to the object must leave its parent's list or roots_ before the object is
    // freed.
    if (object.parent_) {
        auto& sib = object.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &object), sib.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    }
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == &object; });
    // Frees the object, so the reference is dead from here on.
    if (it != objects_.end()) objects_.erase(it);
}

void Scene::flushDestroyed() {
    // Hooks may destroy more things, so rounds repeat until both queues are empty.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Moved out first, so that additions made by hooks go to a fresh list and not the one
        // being walked.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            disableHooks(*c);
            engine_.delayedCalls().cancelAll(*c);
            if (c->awoken_) ComponentHooks::onDestroy(*c);
            // The hooks above may have ended the component already.
            if (!h) continue;
            Object& o = c->object();
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                if (o.components_[i].get() == c) {
                    o.components_.erase(o.components_.begin() + static_cast<long>(i));
                    // Erased at the same index to keep cloners_ in step with components_.
                    o.cloners_.erase(o.cloners_.begin() + static_cast<long>(i));
                    break;
                }
            }
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& h : objs) {
            if (Object* o = h.get()) destroyNow(*o);
        }
    }
    // Drops the emptied handles in one pass; the rest keep their creation order.
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const Handle<Component>& h) { return !h; }),
                      components_.end());
}

void Scene::unloadCurrent() {
    std::vector<Object*> doomed;
    for (Object* r : roots_) {
        // The flag on a child has no say here: it goes or stays with its root.
        if (!r->kept_) doomed.push_back(r);
    }
    for (Object* r : doomed) destroy(*r);
    // Flushed now, not at the end of the frame, so the doomed objects are gone on return.
    flushDestroyed();
}

void Scene::beginBuild(std::string name) {
    name_ = std::move(name);
    building_ = true;
    buildFailed_ = false;
    builtComponents_.clear();
}

void Scene::endBuildFailed() {
    building_ = false;
    // Emptied so that nothing from the failed build is woken. Components that never woke are then
    // unloaded without onDestroy.
    builtComponents_.clear();
    unloadCurrent();
    name_.clear();
}

void Scene::endBuild() {
    // Cleared before the hooks run, so a component added by an awake hook wakes at once and is not
    // queued.
    building_ = false;
    auto built = std::move(builtComponents_);
    builtComponents_.clear();
    for (auto& h : built) {
        Component* c = h.get();
        // Checked at each one's turn, as an earlier awake may have switched it off. One already
        // woken by then is not notified twice, thanks to the flags in wake.
        if (c && c->isActiveAndEnabled()) wake(*c);
    }
}

void Scene::collectAll(std::vector<Object*>& out, bool includeInactive) const {
    for (Object* r : roots_) r->collect(out, includeInactive);
}

Object* Scene::find(std::string_view name) const {
    // Gathers all matches to return the first, so it costs as much as findAll.
    auto all = findAll(name);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Scene::findAll(std::string_view name) const {
    std::vector<Object*> all;
    collectAll(all, false);
    return liveWith(std::move(all), &Object::name, name);
}

Object* Scene::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> all;
    collectAll(all, false);
    return liveWith(std::move(all), &Object::tag, tag);
}

}  // namespace engine
