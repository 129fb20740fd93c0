#include "engine/core/Engine.h"
#include "engine/media/app/AppRunner.h"
#include "engine/media/render/EngineDemo.h"

int main(int argc, char** argv) {
    engine::AppRunner::Hooks hooks;
    hooks.version = TT_VERSION;
    hooks.registerScenes = [](engine::SceneRegistry& registry) { registerEngineDemo(registry); };
    // Until the game's own scenes are in, the engine demo is what runs.
    hooks.start = [](engine::AppRunner& app, const engine::AppOptions&) {
        app.engine().loadSceneNow("EngineDemo");
    };
    return engine::AppRunner(std::move(hooks)).run(argc, argv);
}
