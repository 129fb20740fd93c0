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
    if (IsSpriteRendererBased) {
        if (auto* sprite = object().getComponent<engine::SpriteRenderer>()) sprite->setEnabled(on);
    } else if (IsImageBased) {
        if (auto* image = object().getComponent<engine::Image>()) image->setEnabled(on);
    }
}

void EyeScript::declareFields(engine::FieldTable<EyeScript>& t) {
    t.field("minDelay", &EyeScript::minDelay)
        .field("maxDelay", &EyeScript::maxDelay)
        .field("IsSpriteRendererBased", &EyeScript::IsSpriteRendererBased)
        .field("IsImageBased", &EyeScript::IsImageBased);
}

}  // namespace tidy
