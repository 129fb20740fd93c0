#include "engine/media/app/FrameLoop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/media/app/FrameClock.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/media/input/InputModule.h"
#include "engine/media/render/Display.h"

namespace engine {

FrameLoop::FrameLoop(Engine& engine, FrameClock& clock, double refreshRate, Hooks hooks)
    : engine_(engine),
      clock_(clock),
      hooks_(std::move(hooks)),
      period_(1.0 / (refreshRate > 0 ? refreshRate : 60.0)),
      lastStep_(clock.now()),
      nextFrame_(lastStep_),
      wakeAt_(lastStep_) {}

bool FrameLoop::inputWaiting() const {
    const auto* input = engine_.module<InputModule>();
    return input && input->hasPendingEvents();
}

void FrameLoop::turn() {
    if (hooks_.pumpEvents) hooks_.pumpEvents();
    const bool shown = hooks_.visible ? hooks_.visible() : true;
    if (shown != shown_) {
        shown_ = shown;
        if (auto* audio = engine_.module<AudioSystem>()) audio->setSuspended(!shown);
        // The time spent hidden never reaches the game.
        lastStep_ = clock_.now();
        live_ = true;
    }
    if (!shown_) {
        clock_.sleep(kHiddenPoll, true);
        return;
    }
    double now = clock_.now();
    if (!live_ && !inputWaiting() && now < wakeAt_) {
        clock_.sleep(wakeAt_ - now, true);
        return;
    }
    if (now < nextFrame_) {
        clock_.sleep(nextFrame_ - now, false);
        now = clock_.now();
    }
    step(now);
}

void FrameLoop::step(double now) {
    double dt = now - lastStep_;
    if (live_) {
        dt = std::min(dt, kLongestFrame);
    } else if (dt > period_ && inputWaiting()) {
        // Woken by a tap after a sleep: first the time slept goes by, unseen
        // and without the tap, then the tap gets a frame of its own, so that
        // what it starts does not leap by the whole sleep at once.
        auto* input = engine_.module<InputModule>();
        Display* display = Display::instance();
        input->setHeld(true);
        if (display) display->skipNextFrame();
        engine_.step(dt - period_);
        input->setHeld(false);
        dt = period_;
    }
    lastStep_ = now;
    // Deadlines follow each other at the display's rate; after a sleep or a
    // stall the rhythm starts afresh instead of rushing to catch up.
    nextFrame_ = now - nextFrame_ > period_ ? now + period_ : nextFrame_ + period_;
    engine_.step(dt);
    ++frames_;
    const FrameWake wake = engine_.nextWake();
    live_ = wake.now || wake.seconds < kShortWait;
    wakeAt_ = now + std::min(wake.seconds, kHeartbeat);
}

}  // namespace engine
