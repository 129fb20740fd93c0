/*
 * Ties each economy component type to the name by which a scene file can ask for it.
 */
#include "economy/EconomyComponents.h"

#include "economy/CoinCollectionSystem.h"
#include "economy/EconomyTestBench.h"
#include "economy/ItemUnlockingScript.h"
#include "economy/RewardedVideoScript.h"
#include "economy/RewardedVideoScriptForMinigame.h"
#include "engine/scenefile/ComponentRegistry.h"

namespace tidy {

void registerEconomyComponents(engine::ComponentRegistry& registry) {
    // The strings are what scene files hold, so a renamed class must keep its string here.
    registry.add<CoinCollectionSystem>("CoinCollectionSystem");
    registry.add<RewardedVideoScriptForMinigame>("RewardedVideoScriptForMinigame");
    registry.add<ItemUnlockingScript>("ItemUnlockingScript");
    registry.add<RewardedVideoScript>("RewardedVideoScript");
    registry.add<EconomyTestBench>("EconomyTestBench");
}

}  // namespace tidy
