/*
 * Starts one endless back-and-forth tween from the car's resting place, so no per-frame code is
 * needed; with height 6, y runs between p.y and p.y + 6.
 */
#include "shell/LoadingCarBob.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Object.h"
#include "engine/core/Tweens.h"

namespace tidy {

void LoadingCarBob::start() {
    const engine::Vec3 p = transform().localPosition();
    engine::Tweens::localMove(object(), {p.x, p.y + height, p.z}, seconds).setLoops(-1, true);
}

void LoadingCarBob::declareFields(engine::FieldTable<LoadingCarBob>& t) {
    t.field("height", &LoadingCarBob::height).field("seconds", &LoadingCarBob::seconds);
}

}  // namespace tidy
