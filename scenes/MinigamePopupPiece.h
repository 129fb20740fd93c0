#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace tidy {

class MinigameController;

// The popups and strips every minigame shows: the instruction popup, the
// win popup (collect, collect after a video, play again, exit), the
// game-over popup (replay, leave), the cheer line, the coin badge and the
// timer bar.
//
// The win and game-over popups are addressed by position: child 0 the veil,
// child 1 the panel, which the controller grows to 0.65. The panel's
// children 0 and 1 are pictures; its buttons follow from child 2, not
// pressable until a reveal ends. Every direct child of a panel carries the
// inverse of that scale, so the kit's art shows at its own size once the
// panel has grown.
class MinigamePopupPiece {
public:
    static constexpr float kPanelScale = 0.65f;

    struct Instructions {
        engine::Object& popup;
        // Where the game's own pictures go, px from the centre, y up.
        engine::Object& board;
        engine::Object& playButton;
    };
    // Inactive until the controller shows it.
    static Instructions instructions(engine::Scene& scene, engine::Object& canvas,
                                     const std::string& title, const std::string& words);
    static engine::Object& win(engine::Scene& scene, engine::Object& canvas, std::int32_t coins);
    static engine::Object& gameOver(engine::Scene& scene, engine::Object& canvas);
    // A see-through line with a bouncing star each side; they fade with it.
    static engine::Object& cheerLine(engine::Scene& scene, engine::Object& canvas,
                                     engine::Vec2 position);
    // Rests just above the top edge, at `x`, until a payout slides it down.
    static engine::Object& coinBadge(engine::Scene& scene, engine::Object& canvas,
                                     std::int32_t coins, float x);
    // The strip at `position`; returns its fill ("TimerFill"), full. The
    // fill turns coral and the clock shakes once little time is left.
    static engine::Object& timerBar(engine::Scene& scene, engine::Object& canvas,
                                    engine::Vec2 position);

    // Hands the controller its popups and binds their buttons and the back
    // button to its handlers.
    static void wire(MinigameController& controller, const Instructions& instructions,
                     engine::Object& winPopUp, engine::Object& gameoverPopUp,
                     engine::Object& backButton);
};

}  // namespace tidy
