#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneError.h"

namespace engine {

// The game's scene files: one TOML file per scene in a folder, the pieces
// they instance in its "pieces" folder. Registered scenes are read from
// their file each time they load, so an edited file shows on the next load.
class SceneFiles {
public:
    using AssetCheck = std::function<bool(const std::string&)>;

    // How the loader tells whether a picture or a sound of a name exists
    // (unset: every name is taken).
    static void setAssetChecks(AssetCheck sprite, AssetCheck sound);

    // Registers every *.toml of `dir` under the name its `scene` key gives.
    // A file that cannot be read is reported in `errors` and left out.
    static void registerFolder(SceneRegistry& registry, const std::string& dir,
                               std::vector<SceneError>& errors);
    // The file a registered scene is read from.
    static std::optional<std::string> fileOf(const std::string& sceneName);

    // Reads `file` and makes its objects in `scene`. False, with every
    // reason in `errors`, when anything is wrong.
    static bool load(Scene& scene, const std::string& file, std::vector<SceneError>& errors,
                     const ComponentRegistry& registry = ComponentRegistry::global());
    // Checks `file` without a scene: everything but references and events.
    static bool check(const std::string& file, std::vector<SceneError>& errors,
                      const ComponentRegistry& registry = ComponentRegistry::global());

    // The scene as the loader sees it, pieces expanded and overrides
    // applied, each object with its components, the fields set and the
    // fields it could set.
    static std::string dump(const std::string& file, std::vector<SceneError>& errors,
                            const ComponentRegistry& registry = ComponentRegistry::global());

    static std::string piecesDir(const std::string& file);
};

}  // namespace engine
