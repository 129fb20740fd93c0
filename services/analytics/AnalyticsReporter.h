#pragma once

#include <string>

#include "services/analytics/AnalyticsEnums.h"

namespace tidy {

// Turns (scene category, event kind, text) into one custom event of the
// analytics service and flushes it at once. The category's name is the event
// name, the kind's name the one parameter's key, the text its value,
// unchanged. Never fails towards the caller. Main thread only.
class AnalyticsReporter {
public:
    AnalyticsReporter() = delete;

    static void EventReport(analyticsScenes scene, analyticsGameEvents eventType,
                            const std::string& parametersRequired);
    static void EventReportAds(analyticsScenes scene, analyticsAdsEvents eventType,
                               const std::string& parametersRequired);
    // Sends "None" as the text and writes no log line.
    static void EventReport(analyticsScenes scene, analyticsGameEvents eventType);

private:
    static void send(analyticsScenes scene, std::string_view kind, const std::string& text,
                     bool logStartup);
};

}  // namespace tidy
