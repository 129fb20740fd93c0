/*
 * Holds the running tweens and sequences in one vector and moves them once per tick. A tween goes
 * from push() through tickTween() to finish(); a sequence goes through begin(), startGroup() and
 * advance(), which start one group of steps at a time and release the held children in it. Mostly
 * ids, not pointers, pass between the methods, since a callback may push entries and move the
 * vector. Ended entries are only marked dead, and sweep() erases them once no tick is running.
 * finish() reports completion and moves the parent sequence on, while die() ends an entry without
 * its completion callback.
 */
#include "engine/core/TweenManager.h"

#include <algorithm>

#include "engine/core/ComponentScope.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Intervals are summed frame by frame; the slack keeps a 0.5 s wait from
// missing its frame by a rounding error.
constexpr double kSlack = 1e-6;

// An unset id is not gone, so an entry without an owner is not ended for lack of one.
bool gone(TrackedId id) {
    return id && !Tracked::resolve(id);
}
}  // namespace

TweenManager::Entry* TweenManager::find(std::uint64_t id) {
    // Dead entries count as missing, which is how a sequence learns that a child is over, whether
    // it finished or was killed. The pointer holds only until the next push().
    for (auto& e : tweens_) {
        if (e.id == id && !e.dead) return &e;
    }
    return nullptr;
}

TweenManager::Entry& TweenManager::push(Entry e) {
    e.id = nextId_++;
    e.owner = ComponentScope::current();
    tweens_.push_back(std::move(e));
    return tweens_.back();
}

Tween TweenManager::add(TrackedId target, float duration, std::unique_ptr<TweenTrack> track) {
    Entry e;
    e.target = target;
    e.duration = std::max(0.0f, duration);
    e.track = std::move(track);
    return Tween(this, push(std::move(e)).id);
}

Sequence TweenManager::addSequence() {
    Entry e;
    e.sequence = true;
    return Sequence(this, push(std::move(e)).id);
}

void TweenManager::addStep(std::uint64_t sequence, Step step, bool join) {
    Entry* s = find(sequence);
    if (!s || step.child == sequence) return;
    if (step.kind == Step::Kind::Child) {
        Entry* c = find(step.child);
        if (!c) return;
        c->held = true;
        c->parent = sequence;
    }
    // A joined step goes into the last group. This is true when that group is the one running now;
    // otherwise the step is only stored, and startGroup() starts it in its turn.
    const bool intoRunning =
        s->begun && join && !s->groups.empty() && s->group + 1 == s->groups.size();
    if (join && !s->groups.empty()) {
        s->groups.back().push_back(std::move(step));
    } else {
        s->groups.push_back({std::move(step)});
    }
    if (!intoRunning) return;
    // Joined to the step that runs now: it starts at once.
    Step& added = s->groups.back().back();
    const std::uint64_t from = tick_ + 1;
    if (added.kind == Step::Kind::Child) {
        release(added.child, from);
    } else if (added.kind == Step::Kind::Interval) {
        added.countsFrom = from;
    } else if (added.call) {
        // Copied, because the call may add steps to this sequence and so move the one that holds
        // it.
        auto call = added.call;
        ComponentScope scope(s->owner);
        call();
    }
}

void TweenManager::tick(float gameDelta, float realDelta, bool resting) {
    ++tick_;
    ++ticking_;
    // Sequences made since the last tick begin first, so that their first
    // steps move in this frame like tweens started on their own.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const Entry& e = tweens_[i];
        if (!e.sequence || e.begun || e.dead || e.held) continue;
        if (gone(e.owner)) {
            die(tweens_[i]);
            continue;
        }
        // With the current tick as the start, the first children and intervals take this frame's
        // time in the loop below.
        begin(e.id, tick_);
    }
    // Tweens started by a completion callback first move in the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = tweens_[i];
        if (e.dead || e.held || e.movesFrom > tick_ || (resting && e.loops < 0)) continue;
        if (e.sequence) {
            tickSequence(e.id, gameDelta, realDelta);
        } else {
            tickTween(e.id, gameDelta, realDelta);
        }
    }
    --ticking_;
    sweep();
}

void TweenManager::tickTween(std::uint64_t id, float gameDelta, float realDelta) {
    Entry& e = *find(id);
    if (gone(e.owner) || !Tracked::resolve(e.target)) {
        die(e);
        return;
    }
    e.elapsed += e.realTime ? realDelta : gameDelta;
    if (e.elapsed < e.delay) return;
    if (!e.begun) {
        e.begun = true;
        e.track->begin();
    }
    const float run = e.elapsed - e.delay;
    const float t = e.duration <= 0 ? 1.0f : std::min(1.0f, run / e.duration);
    const bool backwards = e.yoyo && (e.loopsDone % 2 == 1);
    e.track->apply(applyEase(e.ease, backwards ? 1 - t : t));
    if (t < 1) return;
    ++e.loopsDone;
    if (e.loops < 0 || e.loopsDone < e.loops) {
        // Carries the overshoot into the next loop without repeating the delay. With delay 0.2,
        // duration 0.5 and elapsed 0.73, run is 0.53 and elapsed becomes 0.23, so the next loop is
        // already 0.03 s in.
        e.elapsed = e.delay + (run - e.duration);
        return;
    }
    finish(id);
}

void TweenManager::tickSequence(std::uint64_t id, float gameDelta, float realDelta) {
    Entry& s = *find(id);
    if (gone(s.owner)) {
        die(s);
        return;
    }
    const double delta = s.realTime ? realDelta : gameDelta;
    if (s.group < s.groups.size()) {
        for (Step& step : s.groups[s.group]) {
            // A group started earlier in this same tick has countsFrom at tick_ + 1, so its
            // intervals leave out a frame that the group before it has used.
            if (step.kind == Step::Kind::Interval && step.countsFrom <= tick_) {
                step.elapsed += delta;
            }
        }
    }
    advance(id, tick_ + 1);
}

void TweenManager::begin(std::uint64_t sequence, std::uint64_t from) {
    Entry* s = find(sequence);
    if (!s) return;
    s->begun = true;
    s->group = 0;
    // The delay becomes a group of its own in front, so the caller's groups each move back by one.
    if (s->delay > 0) {
        Step wait;
        wait.kind = Step::Kind::Interval;
        wait.seconds = s->delay;
        s->groups.insert(s->groups.begin(), {wait});
    }
    if (!s->groups.empty()) startGroup(sequence, from);
    advance(sequence, from);
}

void TweenManager::release(std::uint64_t id, std::uint64_t from) {
    Entry* c = find(id);
    if (!c) return;
    c->held = false;
    c->movesFrom = from;
    if (c->sequence && !c->begun) begin(id, from);
}

void TweenManager::startGroup(std::uint64_t sequence, std::uint64_t from) {
    Entry* s = find(sequence);
    if (!s) return;
    const std::size_t g = s->group;
    // Counted once: a step that a call joins to this group is started by addStep() and must not
    // start again here.
    const std::size_t steps = s->groups[g].size();
    for (std::size_t k = 0; k < steps; ++k) {
        // A call may add tweens, which can move the entries.
        s = find(sequence);
        if (!s) return;
        Step& step = s->groups[g][k];
        switch (step.kind) {
            case Step::Kind::Child:
                release(step.child, from);
                break;
            case Step::Kind::Interval:
                step.elapsed = 0;
                step.countsFrom = from;
                break;
            case Step::Kind::Call:
                if (step.call) {
                    auto call = step.call;
                    ComponentScope scope(s->owner);
                    call();
                }
                break;
        }
    }
}

bool TweenManager::groupDone(const Entry& s) {
    for (const Step& step : s.groups[s.group]) {
        if (step.kind == Step::Kind::Child && find(step.child)) return false;
        if (step.kind == Step::Kind::Interval && step.elapsed + kSlack < step.seconds) return false;
    }
    return true;
}

void TweenManager::advance(std::uint64_t sequence, std::uint64_t from) {
    for (;;) {
        Entry* s = find(sequence);
        if (!s || !s->begun) return;
        if (s->group >= s->groups.size()) {
            finish(sequence);
            return;
        }
        if (!groupDone(*s)) return;
        // A group of calls alone, or with intervals of 0 s, is done at once, so the loop goes on
        // to the next group in the same frame.
        ++s->group;
        if (s->group < s->groups.size()) startGroup(sequence, from);
    }
}

void TweenManager::finish(std::uint64_t id) {
    Entry* e = find(id);
    if (!e) return;
    // Marked before the callbacks run, so that find() no longer returns this entry to them and
    // groupDone() sees the child as over.
    e->dead = true;
    // These may add tweens, which can move the entries.
    auto done = std::move(e->done);
    auto waiters = std::move(e->waiters);
    const std::uint64_t parent = e->parent;
    {
        ComponentScope scope(e->owner);
        if (done) done();
    }
    for (auto& w : waiters) w(true);
    // Comes last, so the child's own callback runs before the next group starts. Children in that
    // group first move in the next tick.
    if (parent) advance(parent, tick_ + 1);
}

void TweenManager::die(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    auto waiters = std::move(e.waiters);
    for (auto& w : waiters) w(false);
    if (!e.sequence) return;
    // Children that still wait would stay held for ever without a sequence to release them, so
    // they end with it.
    for (auto& group : e.groups) {
        for (auto& step : group) {
            if (step.kind != Step::Kind::Child) continue;
            if (Entry* c = find(step.child)) die(*c);
        }
    }
}

bool TweenManager::moving(bool resting) const {
    const bool gameTimeRuns = Time::timeScale() > 0;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Entry& e) {
        return !e.dead && !e.held && (e.realTime || gameTimeRuns) && !(resting && e.loops < 0);
    });
}

std::size_t TweenManager::endingCount() const {
    std::size_t n = 0;
    for (const auto& e : tweens_) {
        // Held children count beside their sequence: one sequence with two waiting children that
        // don't loop for ever gives 3.
        if (!e.dead && e.loops >= 0) ++n;
    }
    return n;
}

void TweenManager::killAll() {
    for (auto& e : tweens_) die(e);
    sweep();
}

void TweenManager::killTarget(TrackedId target) {
    for (auto& e : tweens_) {
        // A sequence is not matched itself; its children on this target then count as done, and it
        // moves on past them.
        if (!e.sequence && e.target == target) die(e);
    }
    sweep();
}

void TweenManager::sweep() {
    // tick() walks the vector by index, so erasing from inside a callback would shift entries it
    // has yet to reach.
    if (ticking_ > 0) return;
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return e.dead; }),
        tweens_.end());
}

}  // namespace engine
