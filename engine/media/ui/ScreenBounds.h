#pragma once

#include <optional>

#include "engine/core/Rect.h"

namespace engine {

class Object;

// Where an object is on screen, in logical pixels with the origin at the
// bottom-left: its UIRect if it has one, else its collider's or its sprite's
// world box seen through the main camera. Used to aim taps at objects.
class ScreenBounds {
public:
    static std::optional<Rect> of(const Object& object);
    // A world box as the main camera shows it; nullopt without a camera.
    static std::optional<Rect> ofWorldRect(const Rect& world);
};

}  // namespace engine
