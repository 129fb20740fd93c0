#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"

namespace tidy {

// What the two drag-and-drop minigames share: one finger's press, move and
// release handed to the game, where the finger is in the world, picking a
// thing up and putting it back, and the box tests that decide what is picked
// up and what is touched.
class MinigameDrag {
public:
    // Exactly one step a frame: a press that began, else one that ended,
    // else one held.
    template <class Game>
    static void dispatch(Game& game) {
        if (pressBegan()) {
            game.OnTouchBegin();
        } else if (pressEnded()) {
            game.OnTouchEnded();
        } else if (pressHeld()) {
            game.OnTouchMoved();
        }
    }

    // The finger in world space under the main camera, with z = 0.
    static engine::Vec3 pointerWorld();
    // The item is taken at `touch`: a click, its idle animation off, drawn on
    // the drag layer. `offset` keeps it where the finger took it and
    // `previousPosition` is where a release puts it back.
    static void pickUp(engine::Object& item, engine::Vec3 touch, engine::Vec3& offset,
                       engine::Vec3& previousPosition);
    // The held item follows the finger; `world` is where it is now (the
    // finger's world point with the offset).
    static void follow(engine::Object& item, engine::Vec3 offset, engine::Vec3& world);
    // Let go: back to `previousPosition`, on the default layer, its idle
    // animation on, and no loop sounding.
    static void putBack(engine::Object& item, engine::Vec3 previousPosition);
    // Every renderer of `item` and its children, inactive ones too.
    static void setLayer(engine::Object& item, std::string_view layer);
    // The object's collider box holds the point (a disabled collider holds nothing).
    static bool holds(const engine::Object& item, engine::Vec3 point);
    // The two objects' collider boxes touch.
    static bool touching(const engine::Object& a, const engine::Object& b);
    static void setAnimator(engine::Object& item, bool on);
    static void remove(std::vector<engine::Handle<engine::Object>>& list, const engine::Object& o);

private:
    static bool pressBegan();
    static bool pressEnded();
    static bool pressHeld();
};

}  // namespace tidy
