#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are logical pixels with the
// origin at the bottom-left, y up. Finger ids are small numbers handed out in
// press order (the lowest free one), so the first finger is usually 0.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game and the desktop tilt care about; anything else is ignored.
enum class Key { Left, Right, Up, Down, W, A, S, D, Space, Return, Escape, Back, Count };

// Input as seen by the current frame. Everything changes only at the start
// of a frame (InputModule::beginFrame), so every component in one frame sees
// the same state, and a press and its release never fall in the same frame.
class Input {
public:
    // The primary pointer is the oldest finger still tracked (the mouse's
    // left button counts as a finger).
    static bool pointerDown();  // went down this frame
    static bool pointerHeld();  // is down, including the frame it went down
    static bool pointerUp();    // went up this frame
    // Where the primary pointer is, or was last seen.
    static Vec2 pointerPosition();

    static int touchCount();
    // i in [0, touchCount()); out of range gives a default Touch.
    static Touch touch(int i);
    // Off (the default): only the first finger is tracked until it lifts;
    // other fingers are ignored for their whole life.
    static void setMultiTouchEnabled(bool enabled);
    static bool multiTouchEnabled();

    // Buttons: 0 left, 1 right, 2 middle.
    static bool mouseButtonDown(int button);
    static bool mouseButtonHeld(int button);
    static bool mouseButtonUp(int button);
    static Vec2 mousePosition();

    static bool keyDown(Key key);
    static bool keyHeld(Key key);
    static bool keyUp(Key key);

    // Gravity in device axes, in g. In the landscape the game is played in:
    // x points to the right of the screen, y to its top, z out of the screen
    // towards the player. Flat on a table reads (0, 0, -1); lowering the
    // right edge gives x > 0; lowering the top edge (tilting it away from
    // you) gives y > 0. A ball that follows (x, y) in the world rolls the
    // way the device is tilted.
    static Vec3 acceleration();
    // Tests and scripts pin the reading; nullopt hands it back to the device.
    static void setAccelerationOverride(std::optional<Vec3> reading);
    static std::optional<Vec3> accelerationOverride();

    // Forgets every finger, button, key and override (a new engine, a test).
    static void reset();
};

}  // namespace engine
