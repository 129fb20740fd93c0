#pragma once

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/media/input/Input.h"

namespace engine {

// What Input reports, written only by InputModule at the start of a frame.
struct InputState {
    struct Button {
        bool down = false;
        bool held = false;
        bool up = false;
    };

    std::vector<Touch> touches;    // oldest first; touches[0] is the primary pointer
    std::set<int> ignoredFingers;  // pressed while single-touch mode had a finger
    Vec2 lastPointer;
    bool multiTouch = false;

    std::array<Button, 3> mouse;
    Vec2 mousePosition;
    std::array<Button, static_cast<std::size_t>(Key::Count)> keys;

    Vec3 deviceAcceleration{0, 0, -1};
    std::optional<Vec3> accelerationOverride;

    static InputState& get();
};

}  // namespace engine
