#include "scenes/GameScenes.h"

#include "engine/core/SceneRegistry.h"

namespace tidy {

void registerGameScenes(engine::SceneRegistry& registry) { (void)registry; }

}  // namespace tidy
