/*
 * Turns one clip amount into a mask box and a mask setting on each renderer it holds. The setters
 * apply a change at once, and lateUpdate applies it again each frame.
 */
#include "shell/TitleClipPiece.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/Renderer2D.h"
#include "engine/media/render/SpriteMask.h"
#include "engine/scenefile/FieldTable.h"

namespace tidy {

void TitleClipPiece::declareFields(engine::FieldTable<TitleClipPiece>& t) {
    t.field("area", &TitleClipPiece::area_).field("clipAmount", &TitleClipPiece::amount_);
    t.field("mask", &TitleClipPiece::mask_).field("clipped", &TitleClipPiece::clipped_);
}

void TitleClipPiece::awake() {
    for (auto* r : object().getComponentsInChildren<engine::Renderer2D>(true)) {
        clipped_.emplace_back(*r);
    }
    setClipAmount(amount_);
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
    // The box shrinks towards the left edge, which stays put. With a width of 4 and an amount of
    // 0.25, shown is 3 and the centre is -2 + 1.5 = -0.5, so the box spans -2 to 1.
    const float shown = area_.x * std::clamp(1.0f - amount_, 0.0f, 1.0f);
    mask->setBoxSize({std::max(shown, 1e-4f), area_.y});
    mask->transform().setLocalPosition({-area_.x / 2 + shown / 2, 0, 0});
}

}  // namespace tidy
