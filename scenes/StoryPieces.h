#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/ui/Text.h"

namespace tidy {

class EnableDisableItems;

class StoryController;

// Pieces every story scene is made of: the girl, the speech bubble with its
// typed label, the continue and next buttons, hints, sparkles, and things a
// child drags. Each builder names its objects after the controller's fields.
class StoryPieces {
public:
    struct Bubble {
        engine::Object& pop;
        engine::Text& text;
    };

    // A world sprite; pivot centre unless given.
    static engine::Object& sprite(engine::Scene& scene, std::string name, const std::string& art,
                                  engine::Vec3 position, int order = 0,
                                  engine::Object* parent = nullptr);
    // The girl: feet at `position`, her picture the child "visual" at
    // `size` (the art is drawn large), with "WalkAnimation" and
    // "IdleAnimation".
    static engine::Object& girl(engine::Scene& scene, engine::Vec3 position, float size,
                                int order = 20);
    // Something a child drags: a box collider of `box` (local units) on the
    // object, the picture on its child "visual" with a gentle pulse as its
    // hint animation (off until the task switches it on).
    static engine::Object& draggable(engine::Scene& scene, std::string name, const std::string& art,
                                     engine::Vec3 position, float scale, engine::Vec2 box,
                                     int order = 10, engine::Object* parent = nullptr);
    // A hint that pulses or bobs where the child should look; hidden.
    static engine::Object& hint(engine::Scene& scene, std::string name, const std::string& art,
                                engine::Vec3 position, float scale, bool bob, int order = 40);
    // Closed bubble (scale 0) on the canvas at `position` px, body of `size`
    // px, opened to `openScale`; `fontSize` is the words' size on screen once
    // open. The tail points down at the girl, at `tailX` px along the body
    // (0: near the left or, with `tailRight`, the right end, flipped).
    static Bubble speechBubble(engine::Scene& scene, engine::Object& canvas, engine::Vec2 position,
                               engine::Vec2 size, float openScale, int fontSize,
                               bool tailRight = false, float tailX = 0);
    // Hidden round tick button that closes the bubble.
    static engine::Object& continueButton(engine::Scene& scene, engine::Object& canvas,
                                          StoryController& controller, engine::Vec2 position);
    // Hidden big arrow button (scale 0, not pressable) that leaves for
    // `sceneNumber`.
    static engine::Object& nextButton(engine::Scene& scene, engine::Object& canvas,
                                      StoryController& controller, int sceneNumber,
                                      engine::Vec2 position = {520, -250});
    // Where the girl's bubble opens, how it reads and where its tick sits;
    // by default above her as she stands at a counter, clear of a banner
    // along the screen's top.
    struct Speech {
        engine::Vec2 position{-112, 180};
        engine::Vec2 size{800, 260};
        float openScale = 0.65f;
        int fontSize = 38;
        bool tailRight = false;
        float tailX = 0;
        engine::Vec2 continueAt{215, 175};
    };
    // The girl's part of a story scene, handed to its controller: her bubble
    // speaking `lines`, the continue button, the sparkle and sound of a
    // finished step, the next button for `nextScene` (none without one), and
    // the settings and rate-us.
    static void storyteller(engine::Scene& scene, engine::Object& canvas, EnableDisableItems& hud,
                            StoryController& controller, engine::Object& girl, const Speech& speech,
                            std::vector<std::string> lines,
                            std::optional<int> nextScene = std::nullopt);
    // Gold stars for a finished step.
    static engine::ParticleSystem& sparkle(engine::Scene& scene, std::string name = "CompletePS");
    // The settings button (top right, in `canvas`, joining the HUD lock) with
    // its pause panel, and the rate-us prompt that story scenes count towards.
    static void settingsAndRateUs(engine::Scene& scene, engine::Object& canvas,
                                  EnableDisableItems& hud);
    // Confetti for the end of a scene, at `position`.
    static engine::ParticleSystem& confetti(engine::Scene& scene, engine::Vec3 position,
                                            std::string name = "EndPS");
};

}  // namespace tidy
