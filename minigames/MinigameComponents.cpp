/*
 * Ties each minigame component type to the string the registry knows it by, which here is the same
 * as the class name.
 */
#include "minigames/MinigameComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "minigames/AnimalPuzzleScript.h"
#include "minigames/BallScript.h"
#include "minigames/CarCollisionScript.h"
#include "minigames/CarControllerScript.h"
#include "minigames/DestroyCarScript.h"
#include "minigames/DotConnectScript.h"
#include "minigames/MazeControllerScript.h"
#include "minigames/MinigameCheerPiece.h"
#include "minigames/MinigamePrize.h"
#include "minigames/MinigameTimerPiece.h"
#include "minigames/MoveOtherCars.h"
#include "minigames/TiltControlsPicture.h"

namespace tidy {

// MinigameController has no entry because it is abstract: ownSceneName() is pure virtual, so a
// concrete controller is registered instead. Scene files use these strings, so changing one cuts
// off the scenes that name it, even if the class itself is unchanged.
void registerMinigameComponents(engine::ComponentRegistry& registry) {
    registry.add<MinigameCheerPiece>("MinigameCheerPiece");
    registry.add<MinigameTimerPiece>("MinigameTimerPiece");
    registry.add<MinigamePrize>("MinigamePrize");
    registry.add<TiltControlsPicture>("TiltControlsPicture");
    registry.add<MazeControllerScript>("MazeControllerScript");
    registry.add<BallScript>("BallScript");
    registry.add<CarControllerScript>("CarControllerScript");
    registry.add<MoveOtherCars>("MoveOtherCars");
    registry.add<CarCollisionScript>("CarCollisionScript");
    registry.add<DestroyCarScript>("DestroyCarScript");
    registry.add<AnimalPuzzleScript>("AnimalPuzzleScript");
    registry.add<DotConnectScript>("DotConnectScript");
}

}  // namespace tidy
