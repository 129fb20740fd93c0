#pragma once

#include <string>

#include "scenes/MinigamePopupPiece.h"
#include "scenes/SceneKit.h"

namespace tidy {

class MinigameController;

// The rail of the two drag-and-drop minigames and everything round their
// play: back and settings buttons, the wallet, the prize badge, the cheer
// line, the instruction, win and game-over popups, the rewarded-video offer
// and the rate-us prompt, all wired to `game`. The scene adds its own
// pictures to the instruction board it returns.
class DragMinigameKit {
public:
    static MinigamePopupPiece::Instructions add(engine::Scene& scene, SceneKit::Parts& kit,
                                                MinigameController& game, const std::string& title,
                                                const std::string& words,
                                                const std::string& musicClip);
};

}  // namespace tidy
