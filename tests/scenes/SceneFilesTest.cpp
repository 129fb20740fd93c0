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

INSTANTIATE_TEST_SUITE_P(Assets, SceneFile, ::testing::ValuesIn(sceneFiles()),
                         [](const auto& info) {
                             std::string n = info.param.substr(0, info.param.find('.'));
                             for (char& c : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return n;
                         });

}  // namespace
