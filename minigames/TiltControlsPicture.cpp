/*
 * Picks the instruction pictures once, on waking: with an accelerometer the keys are hidden and
 * the tilt picture is moved, otherwise the scene stays as laid out.
 */
#include "minigames/TiltControlsPicture.h"

#include "engine/platform/Platform.h"
#include "engine/scenefile/FieldTable.h"

namespace tidy {

void TiltControlsPicture::declareFields(engine::FieldTable<TiltControlsPicture>& t) {
    t.field("tilt", &TiltControlsPicture::tilt)
        .field("keys", &TiltControlsPicture::keys)
        .field("tiltAlone", &TiltControlsPicture::tiltAlone);
}

void TiltControlsPicture::awake() {
    if (!engine::Platform::current().hasAccelerometer()) return;
    if (engine::Object* k = keys.get()) k->setActive(false);
    if (engine::Object* p = tilt.get()) {
        // Only x and y come from tiltAlone; the picture keeps its own depth.
        const float z = p->transform().localPosition().z;
        p->transform().setLocalPosition({tiltAlone.x, tiltAlone.y, z});
    }
}

}  // namespace tidy
