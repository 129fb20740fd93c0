/*
 * Keeps events in a bounded deque, oldest first, and answers queries by scanning it.
 */
#include "services/analytics/MemoryAnalyticsService.h"

namespace tidy {

void MemoryAnalyticsService::customEvent(std::string_view name, const Parameters& parameters) {
    events_.push_back({std::string(name), parameters, false});
    while (events_.size() > capacity_) events_.pop_front();
}

void MemoryAnalyticsService::flush() {
    ++flushes_;
    // Walks back from the newest event and stops at the first flushed one. That is enough because
    // events are added unflushed at the back, so the flushed ones always sit together at the
    // front.
    for (auto it = events_.rbegin(); it != events_.rend() && !it->flushed; ++it) it->flushed = true;
}

int MemoryAnalyticsService::count(std::string_view name, std::string_view key,
                                  std::string_view value) const {
    int n = 0;
    for (const Event& e : events_) {
        const auto p = e.parameters.find(key);
        if (e.name == name && p != e.parameters.end() && p->second == value) ++n;
    }
    return n;
}

bool MemoryAnalyticsService::has(std::string_view name, std::string_view key,
                                 std::string_view value) const {
    return count(name, key, value) > 0;
}

// Capacity and the startup setting are left as they are.
void MemoryAnalyticsService::clear() {
    events_.clear();
    flushes_ = 0;
}

}  // namespace tidy
