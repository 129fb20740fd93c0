#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scenefile/ComponentType.h"
#include "engine/scenefile/FieldTable.h"

namespace engine {

// Every kind of component a scene file may name, with its fields. The
// engine's components are added by the engine, the game's by the game, each
// through one explicit call (a static initialiser in a static library would
// be dropped by the linker).
class ComponentRegistry {
public:
    // Adds T under `name` with the fields of T::declareFields(FieldTable<T>&)
    // when T has one. Adding a kind a second time changes nothing.
    template <class T>
    void add(std::string name);

    const ComponentType* find(std::string_view name) const;
    // The kind of `c` itself (not of a base class); nullptr if not added.
    const ComponentType* typeOf(const Component& c) const;
    std::vector<const ComponentType*> all() const;

    // The registry the game's scene files are read with.
    static ComponentRegistry& global();

private:
    ComponentType& make(std::string name, std::type_index type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

template <class T>
void ComponentRegistry::add(std::string name) {
    if (byType_.count(std::type_index(typeid(T)))) return;
    ComponentType& type = make(std::move(name), std::type_index(typeid(T)));
    type.add = [](Object& o) -> Component& { return o.addComponent<T>(); };
    type.is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    FieldTable<T> table(type);
    table.template field<bool>("enabled", &Component::setEnabled);
    if constexpr (requires(FieldTable<T> & t) { T::declareFields(t); }) T::declareFields(table);
}

}  // namespace engine
