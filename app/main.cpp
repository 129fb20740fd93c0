/*
 * Fills a set of hooks with the game's version, scenes, service setup, start function and script
 * commands, then hands them to a temporary engine::AppRunner, whose run reads the command line and
 * gives the process its exit code.
 */
#include "engine/media/app/AppRunner.h"
#include "engine/media/app/EngineDemo.h"
#include "engine/media/script/ScriptRunner.h"
#include "scenes/GameScenes.h"
#include "services/ads/DesktopAdsSetup.h"
#include "services/analytics/AnalyticsScriptCommands.h"
#include "shell/GameStart.h"

int main(int argc, char** argv) {
    engine::AppRunner::Hooks hooks;
    hooks.version = TT_VERSION;
    hooks.registerScenes = [](engine::SceneRegistry& registry) {
        tidy::registerGameScenes(registry);
        // Reachable with --scene EngineDemo, to see the engine on its own.
        registerEngineDemo(registry);
    };
    hooks.prepare = tidy::GameStart::installServices;
    hooks.start = tidy::GameStart::start;
    hooks.addScriptCommands = [](engine::ScriptRunner& runner) {
        tidy::DesktopAdsSetup::addScriptCommands(runner);
        tidy::AnalyticsScriptCommands::add(runner);
    };
    // The hooks are moved away here, so each one must be set above this line.
    return engine::AppRunner(std::move(hooks)).run(argc, argv);
}
