/*
 * Blinks through two calls that schedule each other: OpenEyeLid waits a random time and closes,
 * CloseEyeLid waits a fixed time and opens. Both go through showLid, which records the wanted
 * state and applies it to a sprite or an image. With a pose set, the sprite is also refreshed each
 * frame, since its parent may change picture between blinks.
 */
#include "presentation/EyeScript.h"

#include "engine/core/Object.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "engine/platform/Platform.h"

namespace tidy {

void EyeScript::OpenEyeLid() {
    showLid(false);
    const float wait = engine::Platform::current().random().range(minDelay, maxDelay);
    invoke("CloseEyeLid", wait, [this] { CloseEyeLid(); });
}

void EyeScript::CloseEyeLid() {
    showLid(true);
    invoke("OpenEyeLid", kBlinkSeconds, [this] { OpenEyeLid(); });
}

void EyeScript::showLid(bool on) {
    closed_ = on;
    // The sprite mode wins when both flags are set; with neither, only the state is recorded.
    if (IsSpriteRendererBased) {
        drawSprite();
    } else if (IsImageBased) {
        if (auto* image = object().getComponent<engine::Image>()) image->setEnabled(on);
    }
}

void EyeScript::lateUpdate() {
    // Runs after the frame's updates, so a picture the parent changed there is already seen.
    if (IsSpriteRendererBased && !pose.empty()) drawSprite();
}

void EyeScript::drawSprite() {
    auto* lid = object().getComponent<engine::SpriteRenderer>();
    if (!lid) return;
    bool on = closed_;
    if (!pose.empty()) {
        engine::Object* parent = object().parent();
        auto* face = parent ? parent->getComponent<engine::SpriteRenderer>() : nullptr;
        // A closed lid is drawn only if the parent has an enabled renderer showing this pose; with
        // no parent it stays hidden. When pose is empty, closed_ alone decides.
        on = on && face && face->isActiveAndEnabled() && face->drawnSprite().name() == pose;
        // Every frame: copy the layer only when the face changed it.
        if (face) {
            if (lid->sortingLayer() != face->sortingLayer()) {
                lid->setSortingLayer(face->sortingLayer());
            }
            lid->setSortingOrder(face->sortingOrder());
        }
    }
    lid->setEnabled(on);
}

void EyeScript::declareFields(engine::FieldTable<EyeScript>& t) {
    t.field("minDelay", &EyeScript::minDelay)
        .field("maxDelay", &EyeScript::maxDelay)
        .field("IsSpriteRendererBased", &EyeScript::IsSpriteRendererBased)
        .field("IsImageBased", &EyeScript::IsImageBased)
        .sprite("pose", &EyeScript::pose);
}

}  // namespace tidy
