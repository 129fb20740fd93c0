#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// A stand-in accelerometer for machines without one. The reading eases
// towards the wanted tilt instead of jumping, so a ball steered with the
// arrow keys starts and stops rolling the way it would on a tilted phone.
class DesktopTilt {
public:
    static constexpr float kMaxTilt = 0.5f;        // g on each axis at full tilt
    static constexpr float kSecondsToFull = 0.2f;  // from level to full tilt

    // `keys` is -1..1 per axis (left/right, down/up); `pointer`, when set,
    // is where the right mouse button is held, -1..1 from the screen centre,
    // and wins over the keys.
    Vec3 step(float dt, Vec2 keys, std::optional<Vec2> pointer);
    Vec3 reading() const;
    void reset() { tilt_ = {}; }

private:
    Vec2 tilt_;
};

}  // namespace engine
