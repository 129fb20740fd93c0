// Every scene file of the game loads: each component and field it names
// exists, each picture and sound is there, and every reference and event
// resolves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneFiles.h"
#include "scenes/GameScenes.h"
#include "support/ScratchDir.h"

namespace {

std::vector<std::string> sceneFiles() {
    std::vector<std::string> out;
    const std::string dir = engine::AssetPaths::root() + "/scenes";
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() == ".toml") out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The pieces the scene files name in their include lists: their objects hang
// under the scene's canvas and call its controller, so they are checked in
// the scenes that include them, not on their own.
std::set<std::string> includedPieces() {
    std::set<std::string> out;
    for (const std::string& f : sceneFiles()) {
        std::ifstream in(engine::AssetPaths::root() + "/scenes/" + f);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("include", 0) != 0) continue;
            // include = ["A", "B"]: the names between the quotes.
            for (std::size_t at = line.find('"'); at != std::string::npos;) {
                const std::size_t end = line.find('"', at + 1);
                if (end == std::string::npos) break;
                out.insert(line.substr(at + 1, end - at - 1));
                at = line.find('"', end + 1);
            }
        }
    }
    return out;
}

class SceneFile : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneFile, LoadsWithEveryReferenceResolved) {
    engine::Engine engine;
    tidy::registerGameComponents(engine::ComponentRegistry::global());
    std::vector<engine::SceneError> errors;
    const std::string file = engine::AssetPaths::root() + "/scenes/" + GetParam();
    EXPECT_TRUE(engine::SceneFiles::load(engine.scene(), file, errors));
    for (const auto& e : errors) ADD_FAILURE() << e.text();
}

TEST(SceneFiles, EachSceneOfTheFolderIsRegisteredOnceUnderItsName) {
    engine::Engine engine;
    std::vector<engine::SceneError> errors;
    tidy::registerSceneFiles(engine.registry());
    engine::SceneFiles::registerFolder(engine.registry(), engine::AssetPaths::root() + "/scenes",
                                       errors);
    for (const auto& e : errors) ADD_FAILURE() << e.text();
    EXPECT_TRUE(engine.registry().has("LoadingScene"));
}

// Each piece on its own, instanced as it stands in a scene of one object.
TEST(SceneFiles, EveryPieceLoadsAsItStands) {
    const std::string pieces = engine::AssetPaths::root() + "/scenes/pieces";
    ScratchDir dir;
    std::filesystem::create_directory_symlink(pieces, dir.file("pieces"));
    const std::set<std::string> included = includedPieces();
    EXPECT_TRUE(included.count("MinigameFrame"));
    for (const auto& e : std::filesystem::directory_iterator(pieces)) {
        const std::string name = e.path().stem().string();
        if (included.count(name) && name != "SceneBase") continue;
        SCOPED_TRACE(name);
        engine::Engine engine;
        tidy::registerGameComponents(engine::ComponentRegistry::global());
        ScratchDir::write(dir.file("one.toml"),
                          "scene = \"One\"\n[[object]]\nname = \"It\"\n"
                          "prefab = \"" +
                              name + "\"\n");
        std::vector<engine::SceneError> errors;
        EXPECT_TRUE(engine::SceneFiles::load(engine.scene(), dir.file("one.toml"), errors));
        for (const auto& err : errors) ADD_FAILURE() << err.text();
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, SceneFile, ::testing::ValuesIn(sceneFiles()),
                         [](const auto& info) {
                             std::string n = info.param.substr(0, info.param.find('.'));
                             for (char& c : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return n;
                         });

}  // namespace
