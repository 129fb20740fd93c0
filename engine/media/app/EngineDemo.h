#pragma once

#include "engine/core/SceneRegistry.h"

namespace engine {

// "EngineDemo": a small scene that shows what the media layer draws (sprites
// on both layers, a line, a particle burst, a 9-sliced panel, a button, a
// label and a filled bar). Used by the render tests and the benchmark.
void registerEngineDemo(SceneRegistry& registry);

}  // namespace engine
