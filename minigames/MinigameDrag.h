#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"

namespace tidy {

// What the two drag-and-drop minigames share: where the finger is in the
// world, the layer a held thing is drawn on, and the box tests that decide
// what is picked up and what is touched.
class MinigameDrag {
public:
    // The finger in world space under the main camera, with z = 0.
    static engine::Vec3 pointerWorld();
    // Every renderer of `item` and its children, inactive ones too.
    static void setLayer(engine::Object& item, std::string_view layer);
    // The object's collider box holds the point (a disabled collider holds nothing).
    static bool holds(const engine::Object& item, engine::Vec3 point);
    // The two objects' collider boxes touch.
    static bool touching(const engine::Object& a, const engine::Object& b);
    static void setAnimator(engine::Object& item, bool on);
    static void remove(std::vector<engine::Handle<engine::Object>>& list, const engine::Object& o);
    static void playItemClick();
    static void stopLoop();
};

}  // namespace tidy
