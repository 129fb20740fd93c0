/*
 * Holds the one service that all reports go to, in a function-local static that exists from its
 * first use.
 */
#include "services/analytics/AnalyticsService.h"

#include "services/analytics/MemoryAnalyticsService.h"

namespace tidy {

namespace {
std::unique_ptr<AnalyticsService>& slot() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
}  // namespace

AnalyticsService& AnalyticsService::current() {
    auto& s = slot();
    if (!s) s = std::make_unique<MemoryAnalyticsService>();
    return *s;
}

// The old service is destroyed inside this call, so references obtained earlier from current()
// must not be used afterwards.
void AnalyticsService::install(std::unique_ptr<AnalyticsService> service) {
    slot() = std::move(service);
}

}  // namespace tidy
