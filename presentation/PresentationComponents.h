#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tidy {

// The ambient helpers, as scene files name them.
void registerPresentationComponents(engine::ComponentRegistry& registry);

}  // namespace tidy
