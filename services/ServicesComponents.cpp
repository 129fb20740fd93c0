/*
 * Registers the ad service under the name that scene files use for it.
 */
#include "services/ServicesComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "services/MobAdsNetwork.h"

namespace tidy {

void registerServicesComponents(engine::ComponentRegistry& registry) {
    registry.add<MobAdsNetwork>("MobAdsNetwork");
}

}  // namespace tidy
