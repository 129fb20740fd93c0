#pragma once

#include <cstdint>

#include "engine/core/Vec3.h"

namespace tidy {

// Makes a rub count on every second frame of continuous movement: a frame
// that finds the latch open takes a position sample and closes it; the next
// frame opens it again only if the tool has moved since the sample. A tool
// held still therefore never opens it.
struct StrokeLatch {
    std::int32_t a = 0;
    engine::Vec3 cpos;

    // Call once per drag frame with the tool's position before it moves.
    void sample(engine::Vec3 now) {
        if (a == 0) {
            cpos = now;
            a = 1;
        }
        const engine::Vec3 d = cpos - now;
        if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) a = 0;
    }
    // Whether this frame's movement cleans.
    bool open() const { return a == 0; }
};

}  // namespace tidy
