/*
 * Moves each child dash left by speed times the frame time and sends it to the other end once it
 * leaves the row.
 */
#include "shell/LoadingRoadDashes.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace tidy {

void LoadingRoadDashes::update() {
    const float step = speed * engine::Time::deltaTime();
    const int count = object().childCount();
    for (int i = 0; i < count; ++i) {
        engine::Object* dash = object().child(i);
        if (!dash) continue;
        engine::Vec3 p = dash->transform().localPosition();
        p.x -= step;
        // Four dashes 240 apart make a row of 960: a dash at -485 has passed -480 and moves to
        // 475, keeping its overshoot so the gaps stay even.
        if (p.x < -spacing * static_cast<float>(count) / 2)
            p.x += spacing * static_cast<float>(count);
        dash->transform().setLocalPosition(p);
    }
}

void LoadingRoadDashes::declareFields(engine::FieldTable<LoadingRoadDashes>& t) {
    t.field("spacing", &LoadingRoadDashes::spacing).field("speed", &LoadingRoadDashes::speed);
}

}  // namespace tidy
