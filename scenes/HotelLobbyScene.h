/*
 * Declares the call that registers the lobby as "4. Hotel Lobby Scene".
 */
#pragma once

namespace engine {
class SceneRegistry;
}

namespace tidy {

void registerHotelLobbyScene(engine::SceneRegistry& registry);

}  // namespace tidy
