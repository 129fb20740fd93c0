/*
 * Funnels the public report calls into send, which builds a one-entry parameter map, passes it to
 * whichever service is current and flushes straight away. The overloads differ only in the text
 * they supply and in whether the startup setting is logged.
 */
#include "services/analytics/AnalyticsReporter.h"

#include "engine/platform/Log.h"
#include "services/analytics/AnalyticsService.h"

namespace tidy {

void AnalyticsReporter::EventReport(analyticsScenes scene, analyticsGameEvents eventType,
                                    const std::string& parametersRequired) {
    send(scene, toString(eventType), parametersRequired, true);
}

void AnalyticsReporter::EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType,
                                       const std::string& parametersRequired) {
    send(scene, toString(eventType), parametersRequired, true);
}

void AnalyticsReporter::EventReport(analyticsScenes scene, analyticsGameEvents eventType) {
    send(scene, toString(eventType), "None", false);
}

void AnalyticsReporter::send(analyticsScenes scene, std::string_view kind, const std::string& text,
                             bool logStartup) {
    // Looked up again for each report, because install can replace and destroy the service between
    // two calls.
    AnalyticsService& service = AnalyticsService::current();
    if (logStartup) {
        // The setting only picks the log text; the event is sent either way.
        engine::Log::info(service.initializeOnStartup() ? "Initialize on Startup"
                                                        : "Not Initialize on Startup");
    }
    AnalyticsService::Parameters parameters;
    parameters.emplace(std::string(kind), text);
    service.customEvent(toString(scene), parameters);
    service.flush();
}

}  // namespace tidy
