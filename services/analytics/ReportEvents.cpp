/*
 * Turns screen actions into single AnalyticsReporter calls with a fixed scene and event kind. The
 * handlers share levelNo: LevelClicked sets it, and the gameplay handlers send it as their text.
 * After LevelClicked(7), for example, PauseClicked reports GamePlay, PauseClicked, "7". Without an
 * earlier LevelClicked they send whatever the public field holds, which is 0 by default.
 */
#include "services/analytics/ReportEvents.h"

#include <string>

#include "services/analytics/AnalyticsReporter.h"

namespace tidy {

void ReportEvents::PlayClicked() {
    // No level is chosen yet, so this uses the overload without a text.
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu,
                                   analyticsGameEvents::PlayButtonClicked);
}

void ReportEvents::LevelClicked(std::int32_t levelNoSelected) {
    // Stored before reporting, because the report and the later handlers read the field rather
    // than the argument.
    levelNo = levelNoSelected;
    AnalyticsReporter::EventReport(analyticsScenes::LevelsSelection,
                                   analyticsGameEvents::LevelsSelected, std::to_string(levelNo));
}

void ReportEvents::PauseClicked() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::PauseClicked,
                                   std::to_string(levelNo));
}

void ReportEvents::ResumeClicked() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::ResumedFromPause,
                                   std::to_string(levelNo));
}

void ReportEvents::Levelfailed() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed,
                                   std::to_string(levelNo));
}

void ReportEvents::LevelCleared() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted,
                                   std::to_string(levelNo));
}

void ReportEvents::GameplayStarted() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay,
                                   analyticsGameEvents::GamePlayStartWithLevel,
                                   std::to_string(levelNo));
}

void ReportEvents::GameQuited() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::QuitedGame,
                                   std::to_string(levelNo));
}

}  // namespace tidy
