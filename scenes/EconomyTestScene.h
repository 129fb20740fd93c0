#pragma once

#include "engine/core/SceneRegistry.h"

namespace tidy {

// "EconomyTestScene": a shelf of coin-locked toys, a locked hat box in the
// world, a video-badged toy and an earn button, for trying the wallet, the
// unlock popups and the video offer before the real scenes use them.
void registerEconomyTestScene(engine::SceneRegistry& registry);

}  // namespace tidy
