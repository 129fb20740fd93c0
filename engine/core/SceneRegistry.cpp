/*
 * Maps scene names to builder functions, looked up by string_view without making a string.
 */
#include "engine/core/SceneRegistry.h"

namespace engine {

void SceneRegistry::add(std::string name, Builder builder) {
    // A second add under the same name replaces the first builder.
    builders_[std::move(name)] = std::move(builder);
}

void SceneRegistry::remove(std::string_view name) {
    if (auto it = builders_.find(name); it != builders_.end()) builders_.erase(it);
}

bool SceneRegistry::has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

// The pointer stays valid while other names come and go, as map nodes do not move.
const SceneRegistry::Builder* SceneRegistry::find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, b] : builders_) out.push_back(name);
    return out;
}

}  // namespace engine
