#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tracked.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenTrack.h"

namespace engine {

// Runs every tween and sequence once per frame, after the routines.
class TweenManager {
public:
    // The tween ends silently as soon as `target` is gone, or the
    // component in whose scope it was added (ComponentScope).
    Tween add(TrackedId target, float duration, std::unique_ptr<TweenTrack> track);
    Sequence addSequence();
    // Resting, tweens that loop for ever stand where they are.
    void tick(float gameDelta, float realDelta, bool resting = false);
    // Stops every running tween without completing it.
    void killAll();
    void killTarget(TrackedId target);
    std::size_t count() const { return tweens_.size(); }
    // Moving now: a game-time tween is held while the time scale is 0.
    // Resting, a tween that loops for ever does not count.
    bool moving(bool resting = false) const;
    // Those that will end by themselves: not looping for ever.
    std::size_t endingCount() const;

private:
    friend class Tween;
    friend class Sequence;

    struct Step {
        enum class Kind { Child, Interval, Call };
        Kind kind = Kind::Call;
        std::uint64_t child = 0;
        double seconds = 0;
        double elapsed = 0;
        std::uint64_t countsFrom = 0;  // first tick whose time an interval counts
        std::function<void()> call;
    };
    struct Entry {
        std::uint64_t id = 0;
        TrackedId target;
        TrackedId owner;
        float duration = 0;
        std::unique_ptr<TweenTrack> track;  // empty for a sequence
        Ease ease = Ease::OutQuad;
        float delay = 0;
        float elapsed = 0;
        bool realTime = false;
        int loops = 1;
        bool yoyo = false;
        int loopsDone = 0;
        bool begun = false;
        bool dead = false;
        // Waits for its turn in a sequence; the sequence releases it.
        bool held = false;
        std::uint64_t parent = 0;
        std::uint64_t movesFrom = 0;  // first tick it moves in, once released
        std::function<void()> done;
        std::vector<std::function<void(bool completed)>> waiters;
        // A sequence: groups of steps run one group after another.
        bool sequence = false;
        std::vector<std::vector<Step>> groups;
        std::size_t group = 0;
    };
    Entry* find(std::uint64_t id);
    Entry& push(Entry e);
    void addStep(std::uint64_t sequence, Step step, bool join);
    void tickTween(std::uint64_t id, float gameDelta, float realDelta);
    void tickSequence(std::uint64_t id, float gameDelta, float realDelta);
    void begin(std::uint64_t sequence, std::uint64_t from);
    void release(std::uint64_t id, std::uint64_t from);
    void startGroup(std::uint64_t sequence, std::uint64_t from);
    void advance(std::uint64_t sequence, std::uint64_t from);
    bool groupDone(const Entry& sequence);
    void finish(std::uint64_t id);
    void die(Entry& e);
    void sweep();

    std::vector<Entry> tweens_;
    std::uint64_t nextId_ = 1;
    std::uint64_t tick_ = 0;
    int ticking_ = 0;
};

}  // namespace engine
