#pragma once

#include "engine/core/Component.h"

namespace tidy {

// On the game's chunky button (a base sprite that swaps to its pressed twin,
// an icon and maybe a word on the face): keeps the icon and word as
// see-through as the face, so that a fade or the HUD lock hides the whole
// button, not just its base.
class ButtonPiece : public engine::Component {
protected:
    void lateUpdate() override;
};

}  // namespace tidy
