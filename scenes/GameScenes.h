#pragma once

namespace engine {
class ComponentRegistry;
class SceneRegistry;
}  // namespace engine

namespace tidy {

// The engine's and the game's components, as scene files name them.
void registerGameComponents(engine::ComponentRegistry& registry);

// The scenes of the scene files in the assets' "scenes" folder, and the
// game's components they are read with.
void registerSceneFiles(engine::SceneRegistry& registry);

// Every scene of the game, registered under its own name: the scene files
// of the assets' "scenes" folder.
void registerGameScenes(engine::SceneRegistry& registry);

}  // namespace tidy
