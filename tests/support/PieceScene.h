#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneError.h"
#include "engine/scenefile/SceneFiles.h"
#include "scenes/GameScenes.h"
#include "tests/support/ScratchDir.h"

// A scene of a test's own, written as scene-file text that instances the
// game's pieces ("prefab = ..."), for a test that plays a few of them around
// a controller of its own. The text is written beside a link to the game's
// pieces folder, as a scene file of the game sits beside it. False, with the
// reasons in `errors`, when the text does not load. The objects are added to
// what `scene` holds already, so a test may also drop a piece into a running
// scene.
inline bool loadPieceScene(engine::Scene& scene, const std::string& text,
                           std::vector<engine::SceneError>& errors) {
    tidy::registerGameComponents(engine::ComponentRegistry::global());
    ScratchDir dir;
    std::error_code ec;
    std::filesystem::create_directory_symlink(engine::AssetPaths::root() + "/scenes/pieces",
                                              dir.file("pieces"), ec);
    ScratchDir::write(dir.file("scene.toml"), text);
    return engine::SceneFiles::load(scene, dir.file("scene.toml"), errors);
}

// The same, failing the test with the loader's reasons when the text does
// not load.
inline bool addPieceScene(engine::Scene& scene, const std::string& text) {
    std::vector<engine::SceneError> errors;
    if (loadPieceScene(scene, text, errors)) return true;
    for (const auto& e : errors) ADD_FAILURE() << e.text();
    return false;
}

// A builder for a scene registry: the text, loaded each time the scene
// loads.
inline std::function<void(engine::Scene&)> pieceSceneBuilder(std::string text) {
    return [text = std::move(text)](engine::Scene& scene) { addPieceScene(scene, text); };
}

// What every scene of the game is built on (camera with the HUD lock,
// canvas, game state, fader, sound) and nothing else: a stand-in for a
// scene a test only passes through.
inline constexpr const char* kBareScene = R"(
scene = "Bare"
include = ["SceneBase"]
)";
