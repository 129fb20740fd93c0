#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec2.h"

namespace engine {
class Text;
}  // namespace engine

namespace tidy {

class GameManager;
class ScreenFader;
class SoundManager;
class EnableDisableItems;

// What every scene is built on: the main camera (tagged "MainCamera", size
// 5.12, at (0, 0, -10)) carrying the HUD lock, a UI canvas, the game state,
// the screen fader and the sound manager. Each scene builder calls
// SceneKit::build first and adds its own objects to what it returns.
class SceneKit {
public:
    static constexpr float kOrthographicSize = 5.12f;
    // The plum the game writes its words in.
    static constexpr engine::Color kPlum = engine::Color::hex(0x4A2C40);

    struct Parts {
        engine::Object& camera;
        engine::Object& canvas;
        GameManager& gameManager;
        ScreenFader& fader;
        SoundManager& sound;
        EnableDisableItems& hud;
    };

    static Parts build(engine::Scene& scene);

    // A UI object under `parent` with a rect of `size` px at `position` (px
    // from the parent, y up).
    static engine::Object& uiObject(engine::Scene& scene, engine::Object& parent, std::string name,
                                    engine::Vec2 position, engine::Vec2 size);
    // A full-screen UI object `rootName` on a canvas of its own, `canvasName`,
    // drawn in `sortOrder` among the canvases: where a popup sits, above the
    // scene's own interface.
    static engine::Object& overlay(engine::Scene& scene, std::string canvasName, int sortOrder,
                                   std::string rootName);
    // Plum words of `size` on `o`; touches go through them to what is under.
    static engine::Text& label(engine::Object& o, std::string words, int size);
};

}  // namespace tidy
