#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// One queued change of input, applied at the start of the next frame.
struct InputEvent {
    enum class Kind {
        PointerPressed,
        PointerMoved,
        PointerReleased,
        PointerCanceled,
        MouseMoved,
        MousePressed,
        MouseReleased,
        KeyPressed,
        KeyReleased
    };

    Kind kind = Kind::PointerMoved;
    int id = 0;  // finger id, mouse button or Key
    Vec2 position;
};

}  // namespace engine
