/*
 * Forwards calls to an optional inner service and records one journal entry per parameter. Entry
 * numbers stay stable when old entries are trimmed, because dropped_ is the offset between an
 * entry's number and its place in kept_.
 */
#include "services/analytics/JournalingAnalyticsService.h"

#include "engine/core/Time.h"

namespace tidy {

JournalingAnalyticsService::JournalingAnalyticsService(std::unique_ptr<AnalyticsService> inner)
    : inner_(std::move(inner)) {}

bool JournalingAnalyticsService::initializeOnStartup() const {
    return inner_ ? inner_->initializeOnStartup() : true;
}

void JournalingAnalyticsService::customEvent(std::string_view name, const Parameters& parameters) {
    if (inner_) inner_->customEvent(name, parameters);
    for (const auto& [key, value] : parameters) {
        if (kept_.size() >= kMaxKept) {
            // Drop the older half at once so trimming stays cheap.
            const std::size_t half = kept_.size() / 2;
            kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(half));
            // Keeps the numbering intact: at 20000 entries 10000 go, and number 10000 is then
            // found at kept_[0].
            dropped_ += half;
        }
        kept_.push_back(
            AnalyticsRecord{engine::Time::realtimeSinceStartup(), std::string(name), key, value});
    }
}

void JournalingAnalyticsService::flush() {
    if (inner_) inner_->flush();
}

// Gives nullptr when the current service is of another type.
JournalingAnalyticsService* JournalingAnalyticsService::installed() {
    return dynamic_cast<JournalingAnalyticsService*>(&AnalyticsService::current());
}

}  // namespace tidy
