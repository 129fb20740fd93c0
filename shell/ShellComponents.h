#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tidy {

// The shell's components, as scene files name them.
void registerShellComponents(engine::ComponentRegistry& registry);

}  // namespace tidy
