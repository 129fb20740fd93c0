#pragma once

namespace engine {
class SceneRegistry;
}

namespace tidy {

// "1. Main Menu Scene": the intro, the menu buttons, the music, the quit,
// privacy and settings popups.
void registerMainMenuScene(engine::SceneRegistry& registry);

}  // namespace tidy
