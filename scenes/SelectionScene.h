#pragma once

namespace engine {
class SceneRegistry;
}

namespace tidy {

// "2. Selection Scene": a picture for each story scene of the game.
void registerSelectionScene(engine::SceneRegistry& registry);

}  // namespace tidy
