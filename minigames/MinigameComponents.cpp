#include "minigames/MinigameComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "minigames/BallScript.h"
#include "minigames/MazeControllerScript.h"
#include "minigames/MinigameCheerPiece.h"
#include "minigames/MinigameTimerPiece.h"

namespace tidy {

void registerMinigameComponents(engine::ComponentRegistry& registry) {
    registry.add<MinigameCheerPiece>("MinigameCheerPiece");
    registry.add<MinigameTimerPiece>("MinigameTimerPiece");
    registry.add<MazeControllerScript>("MazeControllerScript");
    registry.add<BallScript>("BallScript");
}

}  // namespace tidy
