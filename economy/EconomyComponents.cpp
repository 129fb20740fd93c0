#include "economy/EconomyComponents.h"

#include "economy/CoinCollectionSystem.h"
#include "economy/RewardedVideoScriptForMinigame.h"
#include "engine/scenefile/ComponentRegistry.h"

namespace tidy {

void registerEconomyComponents(engine::ComponentRegistry& registry) {
    registry.add<CoinCollectionSystem>("CoinCollectionSystem");
    registry.add<RewardedVideoScriptForMinigame>("RewardedVideoScriptForMinigame");
}

}  // namespace tidy
