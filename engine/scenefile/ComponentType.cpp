/*
 * Finds a kind's field or method by exact name, returning the first match or nullptr; the pointer
 * is good only until the vector changes.
 */
#include "engine/scenefile/ComponentType.h"

namespace engine {

const FieldInfo* ComponentType::field(std::string_view n) const {
    for (const FieldInfo& f : fields) {
        if (f.name == n) return &f;
    }
    return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view n) const {
    for (const MethodInfo& m : methods) {
        if (m.name == n) return &m;
    }
    return nullptr;
}

}  // namespace engine
