// Cost of loading a scene from its file: read, pieces expanded, objects
// made, references resolved, then dropped again. A scene must load well
// inside one frame of the loading screen (16.7 ms at 60 Hz).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneFiles.h"
#include "scenes/GameScenes.h"

namespace {

// The built assets beside the benchmark's folder, unless TT_ASSET_DIR says.
std::string sceneDir() {
    if (const char* env = std::getenv("TT_ASSET_DIR"); env && *env) {
        return std::string(env) + "/scenes";
    }
    return engine::AssetPaths::root() + "/../../assets/scenes";
}

void LoadSceneFile(benchmark::State& state, const char* file) {
    engine::Engine engine;
    tidy::registerGameComponents(engine::ComponentRegistry::global());
    const std::string path = sceneDir() + "/" + file;
    if (!std::filesystem::exists(path)) {
        state.SkipWithError(("no scene file " + path).c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<engine::SceneError> errors;
        if (!engine::SceneFiles::load(engine.scene(), path, errors)) {
            state.SkipWithError(errors.front().text().c_str());
            return;
        }
        state.PauseTiming();
        for (engine::Object* r : std::vector<engine::Object*>(engine.scene().roots())) {
            engine.scene().destroy(*r);
        }
        engine.step(0);
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(LoadSceneFile, LoadingScreen, "loading.toml")->Unit(benchmark::kMicrosecond);

}  // namespace
