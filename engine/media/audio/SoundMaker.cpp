/*
 * Passes named jobs from the requesting thread to one worker and hands the finished clips back
 * through collect(). One mutex guards the queue, the finished list, the current job and both
 * flags, and the worker lets go of it while make_ runs. wake_ tells the worker of a new job or of
 * stopping; idle_ tells finish() that the queue has run dry.
 */
#include "engine/media/audio/SoundMaker.h"

#include <algorithm>
#include <utility>

namespace engine {

SoundMaker::SoundMaker(Make make) : make_(std::move(make)), worker_([this] { work(); }) {}

SoundMaker::~SoundMaker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void SoundMaker::request(const std::string& name, std::uint64_t ticket, bool urgent) {
    {
        std::lock_guard lock(mutex_);
        // Being made, or made and not yet collected: it comes soon enough.
        const auto same = [&](const auto& j) { return j.name == name && j.ticket == ticket; };
        if (same(current_) || std::any_of(done_.begin(), done_.end(), same)) return;
        // A waiting job of the same name is replaced even if its ticket differs, so at most one
        // job per name waits.
        auto queued = std::find_if(queue_.begin(), queue_.end(),
                                   [&](const Job& j) { return j.name == name; });
        if (queued != queue_.end()) queue_.erase(queued);
        if (urgent) {
            queue_.push_front({name, ticket});
        } else {
            queue_.push_back({name, ticket});
        }
    }
    wake_.notify_one();
}

std::vector<SoundMaker::Made> SoundMaker::collect() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

void SoundMaker::finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !working_; });
}

bool SoundMaker::busy() const {
    std::lock_guard lock(mutex_);
    return working_ || !queue_.empty();
}

void SoundMaker::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        working_ = true;
        // A copy, because job.name is still needed below, while request() compares against
        // current_ with the lock released here.
        current_ = job;
        lock.unlock();
        PcmClip clip = make_(job.name);
        lock.lock();
        working_ = false;
        current_ = {};
        done_.push_back({std::move(job.name), job.ticket, std::move(clip)});
        if (queue_.empty()) idle_.notify_all();
    }
    working_ = false;
    idle_.notify_all();
}

}  // namespace engine
