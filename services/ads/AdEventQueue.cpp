/*
 * Collects callbacks under a mutex and runs them in posting order on the thread that calls
 * dispatch.
 */
#include "services/ads/AdEventQueue.h"

namespace tidy {

void AdEventQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void AdEventQueue::dispatch() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping the batch out frees the lock, so running work can post without deadlock.
        batch.swap(queue_);
    }
    for (auto& work : batch) work();
}

std::size_t AdEventQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace tidy
