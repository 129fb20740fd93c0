#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tidy {

// The coin economy's components, as scene files name them.
void registerEconomyComponents(engine::ComponentRegistry& registry);

}  // namespace tidy
