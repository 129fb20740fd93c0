#pragma once

#include <deque>
#include <memory>
#include <set>

#include "engine/core/EngineModule.h"
#include "engine/core/Vec2.h"
#include "engine/media/input/AccelerometerSensor.h"
#include "engine/media/input/DesktopTilt.h"
#include "engine/media/input/FingerIds.h"
#include "engine/media/input/Input.h"
#include "engine/media/input/InputEvent.h"

union SDL_Event;

namespace engine {

// Feeds Input. The SDL back-end (handleEvent) and input scripts queue
// events here at any time; beginFrame applies them. A finger or button
// changes at most once per frame: a press and its release queued in the
// same frame give one frame down and the release on a later frame. Taps
// that arrive faster than frames do not pile up: beyond the first tap of a
// finger, button or key still waiting, further ones are dropped (its final
// press kept, if it ends held). What is still queued when the scene changes
// is dropped too, but for releases, so nothing stays held.
// Positions are logical pixels, bottom-left origin, y up.
class InputModule : public EngineModule {
public:
    // Resets Input (multi-touch off, no override).
    InputModule();
    ~InputModule() override;

    void pointerPressed(int fingerId, Vec2 position);
    void pointerMoved(int fingerId, Vec2 position);
    void pointerReleased(int fingerId, Vec2 position);
    // The system took the finger away (a call, a gesture): ends like a release.
    void pointerCanceled(int fingerId);
    void mouseMoved(Vec2 position);
    void mousePressed(int button, Vec2 position);
    void mouseReleased(int button, Vec2 position);
    void keyPressed(Key key);
    void keyReleased(Key key);

    // Mouse, finger and key events from SDL. Window coordinates are taken as
    // logical ones (the renderer's logical size maps them); the mouse's left
    // button acts as a finger, and touch-made mouse events are ignored so a
    // tap never counts twice.
    void handleEvent(const SDL_Event& event);

    // The logical screen, for finger positions and the mouse tilt's centre.
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    Vec2 screenSize() const { return screenSize_; }

    bool hasPendingEvents() const { return !queue_.empty(); }
    // While held, queued events wait: a frame that only catches up on time
    // slept must not see the tap that ended the sleep.
    void setHeld(bool held) { held_ = held; }
    // Drops every finger, button and queued event (a lost window focus).
    void releaseAll();

    void beginFrame() override;
    // Live while a finger, button or key is down or just changed, input is
    // queued, or the tilt still moves.
    void wake(FrameWake& wake) const override;
    bool touched() const override { return touched_; }
    void sceneUnloading() override;
    std::size_t pendingEvents() const { return queue_.size(); }

private:
    void queue(InputEvent::Kind kind, int id, Vec2 position);
    void ageState();
    void applyQueue();
    void dropRepeatedTaps();
    // A finger, button or key is down or just changed, or the tilt moves.
    bool stirring() const;
    // False when the event must wait for the next frame.
    bool apply(const InputEvent& e);
    bool applyPointerPress(const InputEvent& e);
    bool applyPointerEnd(const InputEvent& e, TouchPhase phase);
    void applyPointerMove(const InputEvent& e);
    void updateTilt();
    void readTilt();
    Vec2 fromWindow(float x, float y) const;

    std::deque<InputEvent> queue_;
    FingerIds fingers_;
    DesktopTilt tilt_;
    std::unique_ptr<AccelerometerSensor> sensor_;
    Vec2 screenSize_{1280, 720};
    // What already changed this frame; a second change waits for the next.
    std::set<int> changedFingers_;
    std::set<int> changedButtons_;
    std::set<int> changedKeys_;
    Vec3 lastTilt_{0, 0, -1};
    bool tiltMoved_ = false;
    bool held_ = false;
    bool touched_ = false;
};

}  // namespace engine
