#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenefile/FieldValue.h"

namespace engine {

class Component;
class Object;
class FieldContext;

// One field a scene file may set on a component.
struct FieldInfo {
    std::string name;
    std::string kind;  // how it is written, for messages and the scene dump
    // References and events are set once every object of the scene exists.
    bool deferred = false;
    std::function<void(Component&, const FieldValue&, FieldContext&)> apply;
};

// A method an event may call by name, with an argument when it takes one.
struct MethodInfo {
    std::string name;
    std::string argumentKind;  // empty: no argument
    // A call bound to the component (through a handle), or an empty function
    // with the error recorded.
    std::function<std::function<void()>(Component&, const std::optional<FieldValue>&,
                                        FieldContext&)>
        bind;
};

// What the loader knows of one kind of component: how to add it to an object
// and find it there, its fields and its methods.
struct ComponentType {
    std::string name;
    std::function<Component&(Object&)> add;
    std::function<bool(const Component&)> is;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

}  // namespace engine
