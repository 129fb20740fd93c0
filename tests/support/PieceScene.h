#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/scenefile/SceneError.h"
#include "engine/scenefile/SceneFiles.h"
#include "tests/support/ScratchDir.h"

// A scene of a test's own, written as scene-file text that instances the
// game's pieces ("prefab = ..."), for a test that plays a few of them around
// a controller of its own. The text is written beside a link to the game's
// pieces folder, as a scene file of the game sits beside it. False, with the
// reasons in `errors`, when the text does not load.
inline bool loadPieceScene(engine::Scene& scene, const std::string& text,
                           std::vector<engine::SceneError>& errors) {
    ScratchDir dir;
    std::error_code ec;
    std::filesystem::create_directory_symlink(engine::AssetPaths::root() + "/scenes/pieces",
                                              dir.file("pieces"), ec);
    ScratchDir::write(dir.file("scene.toml"), text);
    return engine::SceneFiles::load(scene, dir.file("scene.toml"), errors);
}
