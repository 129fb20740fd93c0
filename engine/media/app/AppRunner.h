#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneRegistry.h"
#include "engine/media/app/AppOptions.h"

namespace engine {

class Engine;
class ScriptRunner;

// The game binary's main: reads the command line, sets up the platform,
// the save, SDL and the engine's modules, and runs the frame loop until the
// game quits. The game plugs in through hooks.
//
// Exit codes: 0 a normal end (a headless script that ran to its end too),
// 1 the platform could not start, 2 a bad command line or script, 3 a script
// expectation that failed.
class AppRunner {
public:
    struct Hooks {
        std::function<void(SceneRegistry&)> registerScenes;
        // Sets up the game's services; called before the first scene in
        // every run, --scene ones included.
        std::function<void(AppRunner&, const AppOptions&)> prepare;
        // Chooses the first scene (not called when --scene names one).
        std::function<void(AppRunner&, const AppOptions&)> start;
        // Game commands for input scripts, added before the script is parsed.
        std::function<void(ScriptRunner&)> addScriptCommands;
        std::string version = "0";
    };

    explicit AppRunner(Hooks hooks) : hooks_(std::move(hooks)) {}

    int run(int argc, const char* const* argv);
    // `args` without the program name.
    int run(const std::vector<std::string>& args);

    // While running (for the start hook).
    Engine& engine() const;
    const AppOptions& options() const { return options_; }

private:
    int runParsed();
    int dumpScene();
    int loop(ScriptRunner* script);

    Hooks hooks_;
    AppOptions options_;
    Engine* engine_ = nullptr;
};

}  // namespace engine
