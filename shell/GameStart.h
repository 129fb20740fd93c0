#pragma once

namespace engine {
class AppRunner;
class Engine;
struct AppOptions;
}  // namespace engine

namespace tidy {

// The start of a run. First the services every run needs, whichever scene it
// opens on: the analytics file and the advert settings in the data folder and
// the desktop advert stand-in. Then the first scene: the main menu, or with
// --start-scene N the loading screen on its way to scene N.
class GameStart {
public:
    static void installServices(engine::AppRunner& app, const engine::AppOptions& options);
    // The first scene, and the notice that tells a grown-up when progress
    // cannot be saved.
    static void start(engine::AppRunner& app, const engine::AppOptions& options);

private:
    static void loadFirstScene(engine::Engine& engine, const engine::AppOptions& options);
};

}  // namespace tidy
