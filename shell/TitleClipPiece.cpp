#include "shell/TitleClipPiece.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/Renderer2D.h"
#include "engine/media/render/SpriteMask.h"

namespace tidy {

TitleClipPiece& TitleClipPiece::add(engine::Object& picture, engine::Vec2 area, float clipAmount) {
    auto& clip = picture.addComponent<TitleClipPiece>();
    clip.area_ = area;
    for (auto* r : picture.getComponentsInChildren<engine::Renderer2D>(true)) clip.addClipped(*r);
    engine::Object& maskObject = picture.scene().create("ClipMask", &picture);
    clip.mask_ = maskObject.addComponent<engine::SpriteMask>();
    clip.setClipAmount(clipAmount);
    return clip;
}

void TitleClipPiece::setClipAmount(float amount) {
    amount_ = std::max(amount, 0.0f);
    apply();
}

void TitleClipPiece::addClipped(engine::Renderer2D& renderer) {
    clipped_.emplace_back(renderer);
    apply();
}

void TitleClipPiece::apply() {
    const bool clipping = amount_ > 0;
    for (auto& h : clipped_) {
        if (auto* r = h.get()) {
            r->setMaskInteraction(clipping ? engine::MaskInteraction::VisibleInsideMask
                                           : engine::MaskInteraction::None);
        }
    }
    engine::SpriteMask* mask = mask_.get();
    if (!mask) return;
    mask->setEnabled(clipping);
    const float shown = area_.x * std::clamp(1.0f - amount_, 0.0f, 1.0f);
    mask->setBoxSize({std::max(shown, 1e-4f), area_.y});
    mask->transform().setLocalPosition({-area_.x / 2 + shown / 2, 0, 0});
}

}  // namespace tidy
