#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Tracked.h"
#include "engine/core/TweenTrack.h"

namespace engine {

class TweenManager;

// A running tween, set up by chaining: Tweens::move(obj, to, 0.5f)
//     .setEase(Ease::OutBack).onComplete([h] { ... });
// Every call on a tween that has ended does nothing.
class Tween {
public:
    Tween() = default;
    Tween(TweenManager* manager, std::uint64_t id) : manager_(manager), id_(id) {}

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // Runs in real time, so a time scale of 0 does not hold it.
    Tween& setRealTime(bool on = true);
    // -1 loops for ever; yoyo plays every other loop backwards.
    Tween& setLoops(int loops, bool yoyo = false);
    Tween& onComplete(std::function<void()> done);
    void kill();
    bool active() const;
    std::uint64_t id() const { return id_; }

private:
    TweenManager* manager_ = nullptr;
    std::uint64_t id_ = 0;
};

class TweenManager {
public:
    // The tween ends silently as soon as `target` is gone.
    Tween add(TrackedId target, float duration, std::unique_ptr<TweenTrack> track);
    void tick(float gameDelta, float realDelta);
    // Stops every running tween without completing it.
    void killAll();
    void killTarget(TrackedId target);
    std::size_t count() const { return tweens_.size(); }

private:
    friend class Tween;
    struct Entry {
        std::uint64_t id;
        TrackedId target;
        float duration;
        std::unique_ptr<TweenTrack> track;
        Ease ease = Ease::OutQuad;
        float delay = 0;
        float elapsed = 0;
        bool realTime = false;
        int loops = 1;
        bool yoyo = false;
        int loopsDone = 0;
        bool begun = false;
        bool dead = false;
        std::function<void()> done;
    };
    Entry* find(std::uint64_t id);
    void sweep();

    std::vector<Entry> tweens_;
    std::uint64_t nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace engine
