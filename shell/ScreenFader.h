#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/media/render/OverlayDrawer.h"

namespace tidy {

// A full-screen cover in every scene: it starts opaque and fades the scene
// in, and fades it out before the scene is left.
class ScreenFader : public engine::OverlayDrawer {
public:
    static inline engine::Handle<ScreenFader> instance;

    // Empty: a plain fill of the tint's colour.
    std::string FadingTexture;
    // Alpha per second; also the real-time wait before a fade-out loads.
    float FadingSpeed = 0.8f;
    float a = 1.0f;
    // Lower is drawn on top: above every other overlay of the game.
    std::int32_t Depth = -1000;
    // -1 fades in, +1 fades out, 0 holds.
    std::int32_t FadingDirection = -1;
    // The overlay tint: a plain fill shows it; a texture is multiplied by it.
    engine::Color tint = engine::Color::hex(0x2B1630);

    void sceneLoaded(std::int32_t direction) { FadingDirection = direction; }

    // Moves the opacity on by one frame of `seconds` and keeps it in 0..1.
    void advance(float seconds);
    void drawOverlay(engine::Overlay& overlay) override;

protected:
    void start() override;
};

}  // namespace tidy
