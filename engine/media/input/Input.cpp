/*
 * Answers the game's questions about input from one shared InputState, which InputModule updates
 * at the start of a frame. The queries change nothing, so asking twice in a frame gives the same
 * answer. Pointer queries look at the front touch, while button and key queries go through lookups
 * that give null for an unknown index, which reads as not pressed.
 */
#include "engine/media/input/Input.h"

#include "engine/media/input/InputState.h"

namespace engine {

namespace {

const InputState::Button* button(int index) {
    auto& mouse = InputState::get().mouse;
    if (index < 0 || index >= static_cast<int>(mouse.size())) return nullptr;
    return &mouse[static_cast<std::size_t>(index)];
}

const InputState::Button* key(Key k) {
    auto& keys = InputState::get().keys;
    auto i = static_cast<std::size_t>(k);
    return i < keys.size() ? &keys[i] : nullptr;
}

// New touches are added at the back, so the front one is the oldest.
const Touch* primary() {
    auto& touches = InputState::get().touches;
    return touches.empty() ? nullptr : &touches.front();
}

bool lifted(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace

InputState& InputState::get() {
    static InputState state;
    return state;
}

bool Input::pointerDown() {
    const Touch* t = primary();
    return t && t->phase == TouchPhase::Began;
}

bool Input::pointerHeld() {
    const Touch* t = primary();
    // A lifted touch stays in the list for the frame of its release, so being present is not
    // enough to count as held.
    return t && !lifted(t->phase);
}

bool Input::pointerUp() {
    const Touch* t = primary();
    return t && lifted(t->phase);
}

Vec2 Input::pointerPosition() {
    const Touch* t = primary();
    // Once no touch is left, the primary pointer's last place still answers.
    return t ? t->position : InputState::get().lastPointer;
}

int Input::touchCount() {
    return static_cast<int>(InputState::get().touches.size());
}

Touch Input::touch(int i) {
    auto& touches = InputState::get().touches;
    if (i < 0 || i >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<std::size_t>(i)];
}

void Input::setMultiTouchEnabled(bool enabled) {
    InputState::get().multiTouch = enabled;
}
bool Input::multiTouchEnabled() {
    return InputState::get().multiTouch;
}

bool Input::mouseButtonDown(int b) {
    auto* s = button(b);
    return s && s->down;
}
bool Input::mouseButtonHeld(int b) {
    auto* s = button(b);
    return s && s->held;
}
bool Input::mouseButtonUp(int b) {
    auto* s = button(b);
    return s && s->up;
}
Vec2 Input::mousePosition() {
    return InputState::get().mousePosition;
}

bool Input::keyDown(Key k) {
    auto* s = key(k);
    return s && s->down;
}
bool Input::keyHeld(Key k) {
    auto* s = key(k);
    return s && s->held;
}
bool Input::keyUp(Key k) {
    auto* s = key(k);
    return s && s->up;
}

Vec3 Input::acceleration() {
    const auto& s = InputState::get();
    // The device's value goes on being updated underneath an override and shows again once that is
    // cleared.
    return s.accelerationOverride.value_or(s.deviceAcceleration);
}

void Input::setAccelerationOverride(std::optional<Vec3> reading) {
    InputState::get().accelerationOverride = reading;
}

std::optional<Vec3> Input::accelerationOverride() {
    return InputState::get().accelerationOverride;
}

void Input::reset() {
    // Assigning a fresh state also puts the multi-touch setting back to its default.
    InputState::get() = InputState{};
}

}  // namespace engine
