// Every scene file of the game loads: each component and field it names
// exists, each picture and sound is there, and every reference and event
// resolves.
#include <gtest/gtest.h>

#include <filesystem>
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
    for (const auto& e : std::filesystem::directory_iterator(pieces)) {
        const std::string name = e.path().stem().string();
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
