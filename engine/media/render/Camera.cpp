/*
 * Picks the camera to draw with and converts between logical pixels and world units, using only
 * the camera's position and size.
 */
#include "engine/media/render/Camera.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/media/render/Display.h"

namespace engine {

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : Engine::instance().scene().findObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->object().compareTag(kMainTag)) return c;
        // Remembered as the fallback while the search for a tagged camera goes on.
        if (!first) first = c;
    }
    return first;
}

float Camera::pixelsPerUnit() const {
    // A height of 720 and a size of 5 give 72 pixels a unit. The setter keeps size above zero, so
    // the division holds.
    return Display::logicalSize().y / (2.0f * size_);
}

Vec3 Camera::screenToWorld(Vec2 s) const {
    const Vec2 screen = Display::logicalSize();
    const float ppu = pixelsPerUnit();
    const Vec3 p = transform().position();
    // The screen's centre maps to the camera's position; worldToScreen() is the inverse in x and
    // y.
    return {p.x + (s.x - screen.x * 0.5f) / ppu, p.y + (s.y - screen.y * 0.5f) / ppu, 0};
}

Vec2 Camera::worldToScreen(Vec3 w) const {
    const Vec2 screen = Display::logicalSize();
    const float ppu = pixelsPerUnit();
    const Vec3 p = transform().position();
    return {screen.x * 0.5f + (w.x - p.x) * ppu, screen.y * 0.5f + (w.y - p.y) * ppu};
}

Rect Camera::viewRect() const {
    const Vec2 screen = Display::logicalSize();
    const float ppu = pixelsPerUnit();
    // Centre and half extents: 1280 x 720 at size 5 gives about 8.89 by 5.
    return {transform().position().xy(), {screen.x * 0.5f / ppu, screen.y * 0.5f / ppu}};
}

void Camera::declareFields(FieldTable<Camera>& t) {
    t.field("size", &Camera::setOrthographicSize).field("background", &Camera::setBackgroundColor);
}

}  // namespace engine
