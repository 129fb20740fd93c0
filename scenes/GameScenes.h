#pragma once

namespace engine {
class SceneRegistry;
}

namespace tidy {

// Every scene of the game, registered under its own name.
void registerGameScenes(engine::SceneRegistry& registry);

}  // namespace tidy
