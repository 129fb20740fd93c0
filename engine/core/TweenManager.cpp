#include "engine/core/TweenManager.h"

#include <algorithm>

namespace engine {

Tween& Tween::setEase(Ease ease) {
    if (manager_)
        if (auto* e = manager_->find(id_)) e->ease = ease;
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    if (manager_)
        if (auto* e = manager_->find(id_)) e->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::setRealTime(bool on) {
    if (manager_)
        if (auto* e = manager_->find(id_)) e->realTime = on;
    return *this;
}
Tween& Tween::setLoops(int loops, bool yoyo) {
    if (manager_)
        if (auto* e = manager_->find(id_)) {
            e->loops = loops == 0 ? 1 : loops;
            e->yoyo = yoyo;
        }
    return *this;
}
Tween& Tween::onComplete(std::function<void()> done) {
    if (manager_)
        if (auto* e = manager_->find(id_)) e->done = std::move(done);
    return *this;
}
void Tween::kill() {
    if (manager_)
        if (auto* e = manager_->find(id_)) e->dead = true;
}
bool Tween::active() const {
    return manager_ && manager_->find(id_) != nullptr;
}

TweenManager::Entry* TweenManager::find(std::uint64_t id) {
    for (auto& e : tweens_) {
        if (e.id == id && !e.dead) return &e;
    }
    return nullptr;
}

Tween TweenManager::add(TrackedId target, float duration, std::unique_ptr<TweenTrack> track) {
    Entry e;
    e.id = nextId_++;
    e.target = target;
    e.duration = std::max(0.0f, duration);
    e.track = std::move(track);
    tweens_.push_back(std::move(e));
    return Tween(this, tweens_.back().id);
}

void TweenManager::tick(float gameDelta, float realDelta) {
    ++ticking_;
    // Tweens started by a completion callback first move in the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (tweens_[i].dead) continue;
        if (!Tracked::resolve(tweens_[i].target)) {
            tweens_[i].dead = true;
            continue;
        }
        Entry& e = tweens_[i];
        e.elapsed += e.realTime ? realDelta : gameDelta;
        if (e.elapsed < e.delay) continue;
        if (!e.begun) {
            e.begun = true;
            e.track->begin();
        }
        const float run = e.elapsed - e.delay;
        float t = e.duration <= 0 ? 1.0f : std::min(1.0f, run / e.duration);
        const bool backwards = e.yoyo && (e.loopsDone % 2 == 1);
        e.track->apply(applyEase(e.ease, backwards ? 1 - t : t));
        if (t < 1) continue;
        ++tweens_[i].loopsDone;
        if (tweens_[i].loops < 0 || tweens_[i].loopsDone < tweens_[i].loops) {
            tweens_[i].elapsed = tweens_[i].delay + (run - tweens_[i].duration);
            continue;
        }
        tweens_[i].dead = true;
        // The callback may add tweens, which can move the vector.
        auto done = std::move(tweens_[i].done);
        if (done) done();
    }
    --ticking_;
    sweep();
}

void TweenManager::killAll() {
    for (auto& e : tweens_) e.dead = true;
    sweep();
}

void TweenManager::killTarget(TrackedId target) {
    for (auto& e : tweens_) {
        if (e.target == target) e.dead = true;
    }
    sweep();
}

void TweenManager::sweep() {
    if (ticking_ > 0) return;
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return e.dead; }),
        tweens_.end());
}

}  // namespace engine
