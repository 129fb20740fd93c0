#pragma once

namespace engine {

class ComponentRegistry;

// Adds the engine's components (renderers, colliders, UI) to `registry`
// and tells the scene loader how to check picture and sound names.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
