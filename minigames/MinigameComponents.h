#pragma once

namespace engine {
class ComponentRegistry;
}

namespace tidy {

// The minigames' components, as scene files name them.
void registerMinigameComponents(engine::ComponentRegistry& registry);

}  // namespace tidy
