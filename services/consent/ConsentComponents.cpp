/*
 * Puts AdsScript into the component registry, under the same name as the class.
 */
#include "services/consent/ConsentComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "services/consent/AdsScript.h"

namespace tidy {

void registerConsentComponents(engine::ComponentRegistry& registry) {
    registry.add<AdsScript>("AdsScript");
}

}  // namespace tidy
