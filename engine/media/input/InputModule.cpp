/*
 * Turns SDL events into queued input changes and applies them to the shared InputState once per
 * frame. handleEvent translates coordinates, ids and keys and appends to the queue; beginFrame
 * first ages last frame's state, then thins the queue and applies it from the front until an event
 * has to wait, and last updates the tilt, which reads the keys just applied. Finger ids are given
 * out when an SDL event arrives, while touches change when it is applied, so a freed id can come
 * back while its old touch is still lifting. The press handling allows for that by waiting a
 * frame.
 */
#include "engine/media/input/InputModule.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/media/input/InputState.h"

namespace engine {

namespace {

using Kind = InputEvent::Kind;

// The mouse's left button is a finger too; no touch device uses this id.
constexpr std::int64_t kMouseFinger = std::numeric_limits<std::int64_t>::min();

bool lifted(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// The pointer leads into the touches vector, so it must not be kept across a push_back or an
// erase.
Touch* findTouch(int id) {
    auto& touches = InputState::get().touches;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [id](const Touch& t) { return t.fingerId == id; });
    return it == touches.end() ? nullptr : &*it;
}

// Compares addresses, so the argument has to be the element itself; a copy of the first touch
// would not count as primary.
bool isPrimary(const Touch& t) {
    const auto& touches = InputState::get().touches;
    return !touches.empty() && &touches.front() == &t;
}

// SDL numbers the buttons left, middle, right from 1, whereas Input uses 0, 1, 2 for left, right,
// middle. Another button gives -1 and its event is dropped.
int mouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Scancodes name the place of a key rather than its letter, so W, A, S and D keep their shape on
// other keyboard layouts.
std::optional<Key> keyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

InputState::Button* buttonAt(std::size_t i, bool isKey) {
    auto& s = InputState::get();
    if (isKey) return i < s.keys.size() ? &s.keys[i] : nullptr;
    return i < s.mouse.size() ? &s.mouse[i] : nullptr;
}

}  // namespace

// A new module starts from a clean slate: nothing held over from an engine
// that ran before in the same process.
InputModule::InputModule() : sensor_(std::make_unique<AccelerometerSensor>()) {
    Input::reset();
}

InputModule::~InputModule() = default;

void InputModule::queue(Kind kind, int id, Vec2 position) {
    queue_.push_back(InputEvent{kind, id, position});
}

void InputModule::pointerPressed(int id, Vec2 p) {
    queue(Kind::PointerPressed, id, p);
}
void InputModule::pointerMoved(int id, Vec2 p) {
    queue(Kind::PointerMoved, id, p);
}
void InputModule::pointerReleased(int id, Vec2 p) {
    queue(Kind::PointerReleased, id, p);
}
void InputModule::pointerCanceled(int id) {
    const Touch* t = findTouch(id);
    queue(Kind::PointerCanceled, id, t ? t->position : Vec2{});
}
void InputModule::mouseMoved(Vec2 p) {
    queue(Kind::MouseMoved, 0, p);
}
void InputModule::mousePressed(int button, Vec2 p) {
    queue(Kind::MousePressed, button, p);
}
void InputModule::mouseReleased(int button, Vec2 p) {
    queue(Kind::MouseReleased, button, p);
}
void InputModule::keyPressed(Key key) {
    queue(Kind::KeyPressed, static_cast<int>(key), {});
}
void InputModule::keyReleased(Key key) {
    queue(Kind::KeyReleased, static_cast<int>(key), {});
}

Vec2 InputModule::fromWindow(float x, float y) const {
    // Window y counts downwards from the top: with a height of 720, y = 100 becomes 620.
    return {x, screenSize_.y - y};
}

void InputModule::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 p =
                fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            mouseMoved(p);
            // Without the left button down the mouse has no finger id, so hovering moves the mouse
            // position but no touch.
            if (auto id = fingers_.find(kMouseFinger)) pointerMoved(*id, p);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = mouseButtonIndex(e.button.button);
            if (button < 0) return;
            const Vec2 p =
                fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down) {
                mousePressed(button, p);
                if (button == 0) pointerPressed(fingers_.press(kMouseFinger), p);
            } else {
                mouseReleased(button, p);
                if (button == 0) {
                    // The id is free from here on, before the queued release is applied. If
                    // another finger goes down in the same frame it can get the same id, and
                    // applyPointerPress holds it back until the old touch is gone.
                    if (auto id = fingers_.release(kMouseFinger)) pointerReleased(*id, p);
                }
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are 0..1 across the logical screen, y down.
            const Vec2 p{e.tfinger.x * screenSize_.x, (1.0f - e.tfinger.y) * screenSize_.y};
            const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                pointerPressed(fingers_.press(finger), p);
            } else if (e.type == SDL_FINGERMOTION) {
                // A finger forgotten by releaseAll has no id any more, so the rest of its movement
                // and its lift queue nothing.
                if (auto id = fingers_.find(finger)) pointerMoved(*id, p);
            } else if (auto id = fingers_.release(finger)) {
                pointerReleased(*id, p);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            auto key = keyOf(e.key.keysym.scancode);
            if (!key) return;
            if (e.type == SDL_KEYDOWN) {
                keyPressed(*key);
            } else {
                keyReleased(*key);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            return;
        default:
            return;
    }
}

void InputModule::releaseAll() {
    // Old events go first, so that only the releases queued below are left. Those are made from
    // the applied state: a press that was still waiting simply vanishes, while whatever is held
    // gets an ordinary release when the queue is next applied, and the game sees it go up.
    queue_.clear();
    fingers_.clear();
    auto& s = InputState::get();
    for (const Touch& t : s.touches) {
        if (!lifted(t.phase)) queue(Kind::PointerCanceled, t.fingerId, t.position);
    }
    s.ignoredFingers.clear();
    for (std::size_t i = 0; i < s.mouse.size(); ++i) {
        if (s.mouse[i].held) queue(Kind::MouseReleased, static_cast<int>(i), s.mousePosition);
    }
    for (std::size_t i = 0; i < s.keys.size(); ++i) {
        if (s.keys[i].held) queue(Kind::KeyReleased, static_cast<int>(i), {});
    }
}

void InputModule::beginFrame() {
    // Ageing runs even while input is held back, so a down or up flag lasts one frame whether or
    // not the queue moves.
    ageState();
    touched_ = false;
    if (!held_) {
        touched_ = !queue_.empty();
        dropRepeatedTaps();
        applyQueue();
    }
    updateTilt();
    touched_ = touched_ || stirring();
}

void InputModule::wake(FrameWake& wake) const {
    if (!queue_.empty() || stirring()) wake.atOnce();
}

bool InputModule::stirring() const {
    const auto& s = InputState::get();
    auto busy = [](const InputState::Button& b) { return b.down || b.held || b.up; };
    return !s.touches.empty() || tiltMoved_ || std::any_of(s.mouse.begin(), s.mouse.end(), busy) ||
           std::any_of(s.keys.begin(), s.keys.end(), busy);
}

void InputModule::sceneUnloading() {
    // A press meant for the old scene must not land in the new one; a
    // release still lifts what is held.
    std::erase_if(queue_, [](const InputEvent& e) {
        // Releases, cancels and plain mouse moves stay. A release whose press is dropped here
        // finds nothing held and is used up without effect.
        return e.kind == Kind::PointerPressed || e.kind == Kind::PointerMoved ||
               e.kind == Kind::MousePressed || e.kind == Kind::KeyPressed;
    });
}

void InputModule::dropRepeatedTaps() {
    // A tap is a press and a release, so only a third event can come after
    // one; the usual frame, with fewer, needs no map and no second queue.
    if (queue_.size() < 3) return;
    // One channel per finger, mouse button and key. For each: the index of
    // the release that ends its first queued tap, and of its last press.
    struct Channel {
        // Set by a queued press. A release that comes first ends something held since an earlier
        // frame, not a tap.
        bool pressed = false;
        long tapEnd = -1;
        long lastPress = -1;
        bool endsHeld = false;
    };
    // The first number keeps fingers, mouse buttons and keys apart when their ids are equal. Mouse
    // moves belong to no channel and are kept.
    auto channelOf = [](const InputEvent& e) -> std::optional<std::pair<int, int>> {
        switch (e.kind) {
            case Kind::PointerPressed:
            case Kind::PointerMoved:
            case Kind::PointerReleased:
            case Kind::PointerCanceled:
                return std::pair{0, e.id};
            case Kind::MousePressed:
            case Kind::MouseReleased:
                return std::pair{1, e.id};
            case Kind::KeyPressed:
            case Kind::KeyReleased:
                return std::pair{2, e.id};
            case Kind::MouseMoved:
                return std::nullopt;
        }
        return std::nullopt;
    };
    auto isPress = [](Kind k) {
        return k == Kind::PointerPressed || k == Kind::MousePressed || k == Kind::KeyPressed;
    };
    auto isEnd = [](Kind k) {
        return k == Kind::PointerReleased || k == Kind::PointerCanceled ||
               k == Kind::MouseReleased || k == Kind::KeyReleased;
    };

    std::map<std::pair<int, int>, Channel> channels;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const InputEvent& e = queue_[i];
        auto key = channelOf(e);
        if (!key) continue;
        Channel& c = channels[*key];
        const auto at = static_cast<long>(i);
        if (isPress(e.kind)) {
            c.pressed = true;
            c.lastPress = at;
            c.endsHeld = true;
        } else if (isEnd(e.kind)) {
            if (c.pressed && c.tapEnd < 0) c.tapEnd = at;
            c.endsHeld = false;
        }
    }
    std::deque<InputEvent> kept;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const InputEvent& e = queue_[i];
        auto key = channelOf(e);
        const auto at = static_cast<long>(i);
        if (key) {
            const Channel& c = channels[*key];
            const bool afterFirstTap = c.tapEnd >= 0 && at > c.tapEnd;
            // For one key, press, release, press, release, press has tapEnd 1 and lastPress 4, so
            // events 0, 1 and 4 stay. Without the last press endsHeld is false and just 0 and 1
            // stay. From the final press on everything is kept, which saves the moves of a finger
            // still down.
            const bool finalPress = c.endsHeld && c.lastPress > c.tapEnd && at >= c.lastPress;
            if (afterFirstTap && !finalPress) continue;
        }
        kept.push_back(e);
    }
    queue_.swap(kept);
}

void InputModule::ageState() {
    auto& s = InputState::get();
    // Touches that lifted last frame have been seen as lifted and leave now. If one of them was
    // the primary pointer, the oldest one remaining takes over.
    std::erase_if(s.touches, [](const Touch& t) { return lifted(t.phase); });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (auto& b : s.mouse) b.down = b.up = false;
    for (auto& k : s.keys) k.down = k.up = false;
    changedFingers_.clear();
    changedButtons_.clear();
    changedKeys_.clear();
}

void InputModule::applyQueue() {
    while (!queue_.empty()) {
        // Stopping at the first event that must wait, rather than skipping it, keeps the order of
        // the input. A key pressed and released between two frames has its press applied now and
        // its release left at the front for the next.
        if (!apply(queue_.front())) break;
        queue_.pop_front();
    }
}

bool InputModule::apply(const InputEvent& e) {
    auto& s = InputState::get();
    switch (e.kind) {
        case Kind::PointerPressed:
            return applyPointerPress(e);
        case Kind::PointerMoved:
            applyPointerMove(e);
            return true;
        case Kind::PointerReleased:
            return applyPointerEnd(e, TouchPhase::Ended);
        case Kind::PointerCanceled:
            return applyPointerEnd(e, TouchPhase::Canceled);
        case Kind::MouseMoved:
            s.mousePosition = e.position;
            return true;
        case Kind::MousePressed:
        case Kind::MouseReleased:
        case Kind::KeyPressed:
        case Kind::KeyReleased: {
            const bool isKey = e.kind == Kind::KeyPressed || e.kind == Kind::KeyReleased;
            const bool press = e.kind == Kind::MousePressed || e.kind == Kind::KeyPressed;
            InputState::Button* b = buttonAt(static_cast<std::size_t>(e.id), isKey);
            if (e.id < 0 || !b || b->held == press) return true;  // unknown or no change
            auto& changed = isKey ? changedKeys_ : changedButtons_;
            // Returning false leaves the event queued, so down and up are not both set in one
            // frame.
            if (changed.count(e.id)) return false;
            changed.insert(e.id);
            b->held = press;
            (press ? b->down : b->up) = true;
            if (!isKey) s.mousePosition = e.position;
            return true;
        }
    }
    return true;
}

bool InputModule::applyPointerPress(const InputEvent& e) {
    auto& s = InputState::get();
    s.ignoredFingers.erase(e.id);
    if (Touch* t = findTouch(e.id)) {
        if (lifted(t->phase)) return false;  // lifted this frame; pressed again next
        applyPointerMove(e);                 // a repeated press of a held finger
        return true;
    }
    if (changedFingers_.count(e.id)) return false;
    // With multi-touch off, a second finger is ignored only while another is really held. If the
    // touches present are all lifting, the press waits a frame and can then become the primary
    // pointer.
    if (!s.multiTouch && !s.touches.empty()) {
        const bool anyHeld = std::any_of(s.touches.begin(), s.touches.end(),
                                         [](const Touch& t) { return !lifted(t.phase); });
        if (!anyHeld) return false;  // the first finger lifts this frame: wait for it
        s.ignoredFingers.insert(e.id);
        return true;
    }
    s.touches.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
    changedFingers_.insert(e.id);
    if (s.touches.size() == 1) s.lastPointer = e.position;
    return true;
}

bool InputModule::applyPointerEnd(const InputEvent& e, TouchPhase phase) {
    auto& s = InputState::get();
    // An ignored finger never became a touch, so its end only clears the mark.
    if (s.ignoredFingers.erase(e.id)) return true;
    Touch* t = findTouch(e.id);
    if (!t || lifted(t->phase)) return true;
    // A touch that began this frame ends in a later one, so Began is seen first. Moves are not
    // recorded in changedFingers_, so a move and a lift can share a frame.
    if (changedFingers_.count(e.id)) return false;
    changedFingers_.insert(e.id);
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    t->phase = phase;
    if (isPrimary(*t)) s.lastPointer = t->position;
    return true;
}

void InputModule::applyPointerMove(const InputEvent& e) {
    auto& s = InputState::get();
    Touch* t = findTouch(e.id);
    if (!t || lifted(t->phase) || s.ignoredFingers.count(e.id)) return;
    // Several moves in a frame add up: from x = 10 to 14 and then 20 the delta is 4 + 6 = 10.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    // Began is left as it is, since pointerDown() looks for it.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    if (isPrimary(*t)) s.lastPointer = t->position;
}

void InputModule::updateTilt() {
    auto& s = InputState::get();
    readTilt();
    // The comparison is on squared length, so 1e-4 stands for a change of 0.01 g since the
    // previous frame: 0.02 on one axis gives 0.0004 and counts as movement.
    const Vec3 d = s.deviceAcceleration - lastTilt_;
    // A resting device still jitters a little; that is no reason to draw.
    tiltMoved_ = d.x * d.x + d.y * d.y + d.z * d.z > 1e-4f;
    lastTilt_ = s.deviceAcceleration;
}

void InputModule::readTilt() {
    auto& s = InputState::get();
    if (sensor_->available()) {
        // A failed read keeps the last value instead of dropping to zero.
        if (auto reading = sensor_->read()) s.deviceAcceleration = *reading;
        return;
    }
    auto held = [](Key a, Key b) { return Input::keyHeld(a) || Input::keyHeld(b); };
    const Vec2 keys{
        static_cast<float>(held(Key::Right, Key::D)) - static_cast<float>(held(Key::Left, Key::A)),
        static_cast<float>(held(Key::Up, Key::W)) - static_cast<float>(held(Key::Down, Key::S))};
    std::optional<Vec2> pointer;
    // The size checks keep the divisions below away from zero. On 1280 x 720 with the mouse at
    // (960, 360), half is (640, 360) and the pointer becomes (0.5, 0), half of the full tilt to
    // the right.
    if (Input::mouseButtonHeld(1) && screenSize_.x > 0 && screenSize_.y > 0) {
        const Vec2 half = screenSize_ * 0.5f;
        const Vec2 offset = s.mousePosition - half;
        pointer = Vec2{offset.x / half.x, offset.y / half.y};
    }
    s.deviceAcceleration = tilt_.step(Time::unscaledDeltaTime(), keys, pointer);
}

}  // namespace engine
