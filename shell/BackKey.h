#pragma once

#include "engine/core/Handle.h"

namespace engine {
class Object;
}  // namespace engine

namespace tidy {

// The device's back key (Escape on a desktop), which stands for a button on
// screen only while a finger could press that button.
class BackKey {
public:
    // Went down this frame.
    static bool pressed();
    // The game runs (not paused, time not stopped) and `button` is shown
    // and can be pressed.
    static bool mayPress(const engine::Handle<engine::Object>& button);
};

}  // namespace tidy
