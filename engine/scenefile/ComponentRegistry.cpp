/*
 * Stores component kinds and finds them by name or by C++ type. byName_ owns the ComponentType
 * objects and byType_ points at the same ones; they keep their addresses while the maps grow,
 * because they are held through unique_ptr.
 */
#include "engine/scenefile/ComponentRegistry.h"

namespace engine {

ComponentType& ComponentRegistry::make(std::string name, std::type_index type) {
    auto t = std::make_unique<ComponentType>();
    t->name = name;
    // Taken before t is moved into the map, which leaves t null.
    ComponentType& ref = *t;
    byName_[std::move(name)] = std::move(t);
    byType_.emplace(type, &ref);
    return ref;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::typeOf(const Component& c) const {
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? nullptr : it->second;
}

// Sorted by name, as byName_ is.
std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& [n, t] : byName_) out.push_back(t.get());
    return out;
}

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

}  // namespace engine
