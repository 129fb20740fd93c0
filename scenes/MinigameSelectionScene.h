#pragma once

namespace engine {
class SceneRegistry;
}

namespace tidy {

// "9. Minigame Selection Scene": a picture for each minigame of the game.
void registerMinigameSelectionScene(engine::SceneRegistry& registry);

}  // namespace tidy
