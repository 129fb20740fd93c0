#pragma once

#include "engine/core/SceneRegistry.h"

namespace tidy {

// Adds the scene "LoadingScene": a calm road picture with the family car
// bobbing along, the bar that fills, its percentage and the two captions.
void registerLoadingScene(engine::SceneRegistry& registry);

}  // namespace tidy
