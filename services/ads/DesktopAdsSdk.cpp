/*
 * Imitates an ad network with one worker thread and delays counted in frames. schedule() parks
 * work in waiting_, beforeDispatch() moves what is due into jobs_ under the mutex, and run()
 * executes it on the worker, where it queues events. beforeDispatch() then waits for the worker,
 * so those events leave in the same dispatch. Showing an advert skips the worker: its events are
 * raised directly, or when the presenter reports the close.
 */
#include "services/ads/DesktopAdsSdk.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace tidy {

DesktopAdsSdk::DesktopAdsSdk() : DesktopAdsSdk(Options{}) {}

// worker_ is the last member declared, so the mutex, the conditions and the flags exist before
// run() starts using them.
DesktopAdsSdk::DesktopAdsSdk(Options options)
    : options_(options), fill_(options.fill), worker_([this] { run(); }) {}

DesktopAdsSdk::~DesktopAdsSdk() {
    {
        // Set under the mutex, or the worker could test the flag, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // run() tests stopping_ before it takes a job, so a job in hand is finished and the queued
    // ones are dropped.
    worker_.join();
}

std::optional<DesktopAdsSdk::FillMode> DesktopAdsSdk::parseFillMode(std::string_view name) {
    if (name == "fill") return FillMode::Fill;
    if (name == "nofill") return FillMode::NoFill;
    if (name == "showfail") return FillMode::ShowFail;
    return std::nullopt;
}

std::string_view DesktopAdsSdk::toString(FillMode mode) {
    switch (mode) {
        case FillMode::Fill:
            return "fill";
        case FillMode::NoFill:
            return "nofill";
        case FillMode::ShowFail:
            return "showfail";
    }
    return "fill";
}

void DesktopAdsSdk::initialize(std::function<void()> onComplete) {
    std::weak_ptr<AdsSdk> self = weak_from_this();
    schedule(options_.initDelaySeconds, [this, self, done = std::move(onComplete)]() mutable {
        // The SDK object outlives its worker, so `this` is alive while a job runs.
        if (!self.expired()) raiseInitialized(std::move(done));
    });
}

void DesktopAdsSdk::onLoad(const std::shared_ptr<AdUnit>& unit, const AdRequest&) {
    std::weak_ptr<AdUnit> weak = unit;
    schedule(options_.loadDelaySeconds, [this, weak] {
        // The mode is read when the delay ends, not when the load was asked for, so a change
        // within the delay also affects loads already under way.
        if (fill_.load() == FillMode::NoFill) {
            raise(weak, AdEvent::FailedToLoad, "No fill");
        } else {
            raise(weak, AdEvent::Loaded);
        }
    });
}

void DesktopAdsSdk::onShow(const std::shared_ptr<AdUnit>& unit) {
    if (unit->format() == AdFormat::Banner) {
        if (presenter_) presenter_->setBanner(true, unit->position());
        return;
    }
    if (fill_.load() == FillMode::ShowFail) {
        engine::Log::info("ads stand-in: the " + std::string(tidy::toString(unit->format())) +
                          " advert failed to show");
        // A failed interstitial raises no event at all, neither Opening nor Closed; only the log
        // tells of it.
        if (unit->format() == AdFormat::Rewarded) {
            raise(unit, AdEvent::FailedToShow, "The advert could not be shown");
        }
        return;
    }
    // Queued before the presenter is called, so Opening precedes Closed even if the advert closes
    // at once.
    raise(unit, AdEvent::Opening);
    std::weak_ptr<AdUnit> weakUnit = unit;
    std::weak_ptr<AdsSdk> weakSdk = weak_from_this();
    const bool rewarded = unit->format() == AdFormat::Rewarded;
    auto closed = [this, weakSdk, weakUnit, rewarded](bool watchedToEnd) {
        // The presenter may keep this callback longer than the SDK lives, so the weak pointer is
        // tested before `this` is used.
        if (weakSdk.expired()) return;
        // The reward is queued ahead of Closed, so a handler of Closed already knows whether it
        // was earned.
        if (rewarded && watchedToEnd) raise(weakUnit, AdEvent::UserEarnedReward);
        raise(weakUnit, AdEvent::Closed);
    };
    if (presenter_) {
        presenter_->showFullScreen(unit->format(), std::move(closed));
    } else {
        closed(true);
    }
}

void DesktopAdsSdk::onHide(const std::shared_ptr<AdUnit>& unit) {
    if (presenter_) presenter_->setBanner(false, unit->position());
}

void DesktopAdsSdk::onDestroy(AdUnit& unit) {
    if (unit.format() == AdFormat::Banner && presenter_) {
        presenter_->setBanner(false, unit.position());
    }
}

void DesktopAdsSdk::schedule(double delaySeconds, std::function<void()> work) {
    waiting_.push_back(
        {engine::Time::unscaledTime() + std::max(0.0, delaySeconds), std::move(work)});
}

void DesktopAdsSdk::beforeDispatch() {
    if (waiting_.empty()) return;
    const double now = engine::Time::unscaledTime();
    // At now = 5.0, due times 5.2, 4.9, 4.7 become 4.9, 4.7 | 5.2, and the sort below makes the
    // due part 4.7, 4.9. Both steps are stable, so jobs due at the same moment run in the order
    // they were scheduled.
    auto firstLater = std::stable_partition(waiting_.begin(), waiting_.end(),
                                            [now](const Job& j) { return j.due <= now; });
    if (firstLater == waiting_.begin()) return;
    std::stable_sort(waiting_.begin(), firstLater,
                     [](const Job& a, const Job& b) { return a.due < b.due; });
    {
        std::lock_guard lock(mutex_);
        for (auto it = waiting_.begin(); it != firstLater; ++it)
            jobs_.push_back(std::move(it->work));
    }
    waiting_.erase(waiting_.begin(), firstLater);
    wake_.notify_one();
    // The jobs only raise events, so this wait is short; it lets their events
    // go out in this frame's dispatch, whatever the threads' timing.
    waitIdle();
}

void DesktopAdsSdk::waitIdle() {
    std::unique_lock lock(mutex_);
    // run() takes a job out of jobs_ before doing it, so an empty list alone does not mean the
    // work is done.
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

bool DesktopAdsSdk::busy() {
    // Jobs not yet due count as busy too: only further frames bring them to their time.
    if (!waiting_.empty() || AdsSdk::busy()) return true;
    std::lock_guard lock(mutex_);
    return !jobs_.empty() || running_;
}

void DesktopAdsSdk::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (jobs_.empty()) {
            idle_.notify_all();
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            continue;
        }
        auto work = std::move(jobs_.front());
        jobs_.erase(jobs_.begin());
        running_ = true;
        // The job runs without the lock, so the main thread can queue more or ask busy()
        // meanwhile.
        lock.unlock();
        work();
        lock.lock();
        running_ = false;
    }
}

}  // namespace tidy
