#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;
class ComponentRegistry;
class Object;

// Sets one field of a component already in play from the way a scene file
// writes its value ("0.05", "true", "\"text\"", "[1, 2]"), as an editor's
// inspector does while the game runs; words that are no such value are text. `target` is
// "Kind.field"; the first component of that kind on `object` is set. Only plain values: references
// and events need the whole scene file. Returns what is wrong, or an empty
// text once the field is set.
std::string setField(Object& object, std::string_view target, std::string_view written,
                     const ComponentRegistry& registry);

}  // namespace engine
