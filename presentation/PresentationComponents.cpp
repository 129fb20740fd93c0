/*
 * Enters six presentation scripts in the component registry, each under a string that matches its
 * class name. The string is the lookup key, so a renamed class must keep its old string or scene
 * files using it find no match.
 */
#include "presentation/PresentationComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "presentation/BGMoveScript.h"
#include "presentation/CameraScript.h"
#include "presentation/CloudAnimation.h"
#include "presentation/DestroyCloudsScript.h"
#include "presentation/EyeScript.h"
#include "presentation/SortOrderScript.h"

namespace tidy {

void registerPresentationComponents(engine::ComponentRegistry& registry) {
    registry.add<BGMoveScript>("BGMoveScript");
    registry.add<CameraScript>("CameraScript");
    registry.add<CloudAnimation>("CloudAnimation");
    registry.add<DestroyCloudsScript>("DestroyCloudsScript");
    registry.add<EyeScript>("EyeScript");
    registry.add<SortOrderScript>("SortOrderScript");
}

}  // namespace tidy
