#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsRecord.h"
#include "services/analytics/AnalyticsService.h"

namespace tidy {

// Passes every event on to the real service and keeps the run's events in
// memory as well, so that an input script can check what was reported
// without reading the file another thread is writing. The journal keeps the
// newest kMaxKept events; `firstIndex` says how many were let go.
class JournalingAnalyticsService : public AnalyticsService {
public:
    static constexpr std::size_t kMaxKept = 20000;

    explicit JournalingAnalyticsService(std::unique_ptr<AnalyticsService> inner);

    bool initializeOnStartup() const override;
    void customEvent(std::string_view name, const Parameters& parameters) override;
    void flush() override;

    // Events are numbered from 0 in the order reported; `at(i)` is valid for
    // firstIndex() <= i < endIndex().
    std::size_t firstIndex() const { return dropped_; }
    std::size_t endIndex() const { return dropped_ + kept_.size(); }
    const AnalyticsRecord& at(std::size_t index) const { return kept_[index - dropped_]; }

    // The journal of the installed service, if it keeps one.
    static JournalingAnalyticsService* installed();

private:
    std::unique_ptr<AnalyticsService> inner_;
    std::vector<AnalyticsRecord> kept_;
    std::size_t dropped_ = 0;
};

}  // namespace tidy
