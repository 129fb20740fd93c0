#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tidy {

// The ad service's components, as scene files name them.
void registerServicesComponents(engine::ComponentRegistry& registry);

}  // namespace tidy
