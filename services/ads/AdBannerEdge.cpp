/*
 * Moves the banner strip to the chosen edge, and again after a scene load.
 */
#include "services/ads/AdBannerEdge.h"

#include "engine/core/Object.h"
#include "engine/media/render/Display.h"

namespace tidy {

void AdBannerEdge::place(AdPosition position) {
    position_ = position;
    // With a logical height of 720 this is 360 - 40 = 320, so y becomes 320 or -320.
    const float edge = engine::Display::logicalSize().y / 2 - kInset;
    const engine::Vec3 at = transform().localPosition();
    transform().setLocalPosition({at.x, position == AdPosition::Top ? edge : -edge, at.z});
}

void AdBannerEdge::onSceneLoaded() {
    place(position_);
}

}  // namespace tidy
