#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "services/analytics/AnalyticsService.h"

namespace tidy {

// Keeps the latest events in memory: the service of tests and tools, and the
// default until the app installs the file-backed one.
class MemoryAnalyticsService : public AnalyticsService {
public:
    struct Event {
        std::string name;
        Parameters parameters;
        bool flushed = false;
    };

    // Only the newest `capacity` events are kept, so a long run cannot grow it.
    explicit MemoryAnalyticsService(std::size_t capacity = 4096) : capacity_(capacity) {}

    bool initializeOnStartup() const override { return initializeOnStartup_; }
    void customEvent(std::string_view name, const Parameters& parameters) override;
    void flush() override;

    void setInitializeOnStartup(bool on) { initializeOnStartup_ = on; }
    const std::deque<Event>& events() const { return events_; }
    int flushCount() const { return flushes_; }
    // True when an event of that name carries that one parameter.
    bool has(std::string_view name, std::string_view key, std::string_view value) const;
    int count(std::string_view name, std::string_view key, std::string_view value) const;
    void clear();

private:
    std::size_t capacity_;
    bool initializeOnStartup_ = true;
    std::deque<Event> events_;
    int flushes_ = 0;
};

}  // namespace tidy
