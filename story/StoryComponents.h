#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tidy {

// The story scenes' components, as scene files name them.
void registerStoryComponents(engine::ComponentRegistry& registry);

}  // namespace tidy
