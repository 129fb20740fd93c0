#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace tidy {

class EnableDisableItems;
class SettingScript;

// The settings button and its pause panel, as every play scene (and the main
// menu) adds them: a switch panel with music, sound and vibration rows, home
// and a close cross, drawn above the scene's own interface.
class SettingsPanelPiece {
public:
    struct Options {
        // Where the button sits in `hudParent`, px from its centre, y up.
        engine::Vec2 buttonPosition{545, 275};
        bool showAds = true;
        bool isMainScene = true;
        bool isMinigameScene = false;
        // The main menu's Play, hidden while the panel is open there.
        engine::Handle<engine::Object> playButton;
        // The scene's HUD lock; the button joins its buttons when given.
        EnableDisableItems* hud = nullptr;
    };
    struct Parts {
        engine::Object& button;  // "SettingButton", wired to open and close the panel
        SettingScript& script;   // on "Settings", whose children 0 and 1 are the panel
    };

    static Parts add(engine::Scene& scene, engine::Object& hudParent, const Options& options);
};

}  // namespace tidy
