#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace tidy {

// Shortcuts of the reporter for level-style screens, to be bound to buttons.
class ReportEvents : public engine::Component {
public:
    std::int32_t levelNo = 0;

    void PlayClicked();
    void LevelClicked(std::int32_t levelNoSelected);
    void PauseClicked();
    void ResumeClicked();
    void Levelfailed();
    void LevelCleared();
    void GameplayStarted();
    void GameQuited();
};

}  // namespace tidy
