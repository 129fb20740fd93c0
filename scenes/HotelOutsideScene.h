/*
 * Declares the call that registers the forecourt as "3. Hotel Outside Scene".
 */
#pragma once

namespace engine {
class SceneRegistry;
}

namespace tidy {

void registerHotelOutsideScene(engine::SceneRegistry& registry);

}  // namespace tidy
