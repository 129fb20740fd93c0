#pragma once

namespace engine {
class AppRunner;
struct AppOptions;
}  // namespace engine

namespace tidy {

// The start of a run: the analytics file and the advert settings in the data
// folder, the desktop advert stand-in, then the first scene: the main menu,
// or with --start-scene N the loading screen on its way to scene N.
class GameStart {
public:
    static void start(engine::AppRunner& app, const engine::AppOptions& options);
};

}  // namespace tidy
