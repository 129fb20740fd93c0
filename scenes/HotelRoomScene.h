/*
 * Declares the call that registers the room as "5. Hotel Room Scene".
 */
#pragma once

namespace engine {
class SceneRegistry;
}

namespace tidy {

void registerHotelRoomScene(engine::SceneRegistry& registry);

}  // namespace tidy
