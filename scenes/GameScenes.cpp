/*
 * Fills a scene registry from the scene files in the assets. Control runs from registerGameScenes
 * through registerSceneFiles, which loads the component types, then the folder, then sets the
 * fallback. Component types go into the one global registry, while scenes go into the registry the
 * caller passes in.
 */
#include "scenes/GameScenes.h"

#include <string>
#include <vector>

#include "economy/EconomyComponents.h"
#include "engine/core/SceneRegistry.h"
#include "engine/media/EngineComponents.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/platform/Log.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneFiles.h"
#include "minigames/MinigameComponents.h"
#include "presentation/PresentationComponents.h"
#include "services/ServicesComponents.h"
#include "services/consent/ConsentComponents.h"
#include "shell/SceneTable.h"
#include "shell/ShellComponents.h"
#include "story/StoryComponents.h"

namespace tidy {

void registerGameComponents(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    registerShellComponents(registry);
    registerEconomyComponents(registry);
    registerPresentationComponents(registry);
    registerStoryComponents(registry);
    registerEconomyComponents(registry);
    registerMinigameComponents(registry);
    registerServicesComponents(registry);
    registerConsentComponents(registry);
}

void registerSceneFiles(engine::SceneRegistry& registry) {
    // Comes before the folder is registered, because the scene files name these components.
    registerGameComponents(engine::ComponentRegistry::global());
    // Collects the folder's problems, which are only logged: the function returns nothing, so a
    // caller learns of a bad file from the log alone.
    std::vector<engine::SceneError> errors;
    engine::SceneFiles::registerFolder(registry, engine::AssetPaths::root() + "/scenes", errors);
    for (const auto& e : errors) engine::Log::error(e.text());
    // A scene that cannot be built sends the child back to the menu.
    registry.setFallback(std::string(SceneTable::name(SceneTable::kMainMenu)));
}

void registerGameScenes(engine::SceneRegistry& registry) {
    registerSceneFiles(registry);
}

}  // namespace tidy
