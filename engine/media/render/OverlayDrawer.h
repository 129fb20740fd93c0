#pragma once

#include "engine/core/Component.h"

namespace engine {

class Overlay;

// A component that draws immediate-mode shapes each frame (the fader). The
// display calls it during rendering, after the world and the UI.
class OverlayDrawer : public Component {
public:
    virtual void drawOverlay(Overlay& overlay) = 0;
};

}  // namespace engine
