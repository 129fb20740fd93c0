/*
 * Drag steps that keep no state of their own: pickUp records the grab offset and the starting
 * place in variables the caller owns, follow turns the pointer and that offset into a new
 * position, and putBack returns the item to the recorded place. The caller has to keep both values
 * between those calls. The collider tests answer false when an object has no collider, and a
 * missing animator or sound manager is passed over.
 */
#include "minigames/MinigameDrag.h"

#include <algorithm>
#include <string>

#include "engine/media/input/Input.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Renderer2D.h"
#include "engine/physics/Collider.h"
#include "shell/SoundManager.h"

namespace tidy {

engine::Vec3 MinigameDrag::pointerWorld() {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the result is a default point, so callers get no sign that the pointer
    // could not be placed.
    if (!cam) return {};
    engine::Vec3 w = cam->screenToWorld(engine::Input::pointerPosition());
    w.z = 0;
    return w;
}

bool MinigameDrag::pressBegan() {
    return engine::Input::pointerDown();
}
bool MinigameDrag::pressEnded() {
    return engine::Input::pointerUp();
}
bool MinigameDrag::pressHeld() {
    return engine::Input::pointerHeld();
}

void MinigameDrag::pickUp(engine::Object& item, engine::Vec3 touch, engine::Vec3& offset,
                          engine::Vec3& previousPosition) {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(sm->itemClick);
    setAnimator(item, false);
    // With the item at x 3 and the touch at x 2 the offset is 1, so a finger moved to x 5 puts the
    // item at 6 and it does not jump to the finger.
    offset = item.transform().position() - touch;
    offset.z = 0;
    setLayer(item, engine::Renderer2D::kDragLayer);
    // Keeps the item's own z, which follow overwrites with 0 and putBack restores.
    previousPosition = item.transform().position();
}

void MinigameDrag::follow(engine::Object& item, engine::Vec3 offset, engine::Vec3& world) {
    world = pointerWorld() + offset;
    world.z = 0;
    item.transform().setPosition(world);
}

void MinigameDrag::putBack(engine::Object& item, engine::Vec3 previousPosition) {
    item.transform().setPosition(previousPosition);
    setLayer(item, engine::Renderer2D::kDefaultLayer);
    setAnimator(item, true);
    if (SoundManager* sm = SoundManager::instance.get()) sm->StopLoop();
}

void MinigameDrag::setLayer(engine::Object& item, std::string_view layer) {
    for (auto* r : item.getComponentsInChildren<engine::Renderer2D>(true)) {
        r->setSortingLayer(std::string(layer));
    }
}

bool MinigameDrag::holds(const engine::Object& item, engine::Vec3 point) {
    auto* c = item.getComponent<engine::Collider>();
    return c && c->isActiveAndEnabled() && c->bounds().contains(point.xy());
}

bool MinigameDrag::touching(const engine::Object& a, const engine::Object& b) {
    auto* ca = a.getComponent<engine::Collider>();
    auto* cb = b.getComponent<engine::Collider>();
    return ca && cb && ca->intersects(*cb);
}

void MinigameDrag::setAnimator(engine::Object& item, bool on) {
    if (auto* anim = item.getComponent<engine::Animator>()) anim->setEnabled(on);
}

void MinigameDrag::remove(std::vector<engine::Handle<engine::Object>>& list,
                          const engine::Object& o) {
    // Matches by address, so a handle that resolves to null stays in the list.
    std::erase_if(list, [&o](const engine::Handle<engine::Object>& h) { return h.get() == &o; });
}

}  // namespace tidy
