#include "shell/ScreenFader.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/Overlay.h"

namespace tidy {

void ScreenFader::start() {
    instance = handleAs<ScreenFader>();
}

void ScreenFader::advance(float seconds) {
    a += static_cast<float>(FadingDirection) * FadingSpeed * seconds;
    a = std::clamp(a, 0.0f, 1.0f);
}

void ScreenFader::drawOverlay(engine::Overlay& overlay) {
    // Real time: the fade-out's wait before a load is in real time too, and a
    // popup that stops game time must not leave the scene half veiled.
    advance(engine::Time::unscaledDeltaTime());
    if (a <= 0) return;  // fully clear: nothing to cover
    const engine::Vec2 size = engine::Display::logicalSize();
    const engine::Rect screen = engine::Rect::fromMinMax({0, 0}, size);
    const engine::Color c = tint.withAlpha(a);
    if (FadingTexture.empty()) {
        overlay.fillRect(screen, c, Depth);
    } else {
        overlay.drawTexture(FadingTexture, screen, c, Depth);
    }
}

}  // namespace tidy
