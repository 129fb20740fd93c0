#include "scenes/GameScenes.h"

#include "engine/core/SceneRegistry.h"
#include "scenes/AnimalPuzzleScene.h"
#include "scenes/BallLabyrinthScene.h"
#include "scenes/DotToDotScene.h"
#include "scenes/EconomyTestScene.h"
#include "scenes/HotelLobbyScene.h"
#include "scenes/HotelOutsideScene.h"
#include "scenes/HotelRoomScene.h"
#include "scenes/LoadingScreenScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MallCounterScene.h"
#include "scenes/MinigameSelectionScene.h"
#include "scenes/SelectionScene.h"

namespace tidy {

void registerGameScenes(engine::SceneRegistry& registry) {
    registerLoadingScene(registry);
    registerMainMenuScene(registry);
    registerSelectionScene(registry);
    registerMinigameSelectionScene(registry);
    registerBallLabyrinthScene(registry);
    registerAnimalPuzzleScene(registry);
    registerDotToDotScene(registry);
    registerHotelOutsideScene(registry);
    registerHotelLobbyScene(registry);
    registerHotelRoomScene(registry);
    registerMallCounterScene(registry);
    registerEconomyTestScene(registry);
}

}  // namespace tidy
