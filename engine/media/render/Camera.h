#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

template <class T>
class FieldTable;

// An orthographic 2D camera at its object's position. Screen positions are
// logical pixels with the origin at the bottom-left, y up; the aspect comes
// from the current logical screen size (landscape or portrait).
class Camera : public Component {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<Camera>& t);

    static constexpr const char* kMainTag = "MainCamera";

    // Half the visible height in world units.
    float orthographicSize() const { return size_; }
    void setOrthographicSize(float s) { size_ = s > 1e-4f ? s : 1e-4f; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    // The first enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();

    Vec3 screenToWorld(Vec2 screenPx) const;
    Vec2 worldToScreen(Vec3 world) const;
    // World-space box that the camera sees.
    Rect viewRect() const;
    // Screen pixels per world unit at the current logical size.
    float pixelsPerUnit() const;

private:
    float size_ = 5.0f;
    Color background_ = Color::hex(0x9ED8F0);
};

}  // namespace engine
