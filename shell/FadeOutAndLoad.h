#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Routine.h"

namespace tidy {

// How scenes leave for another scene: wait `firstWait` seconds of game time,
// start the current fader's fade-out, wait its FadingSpeed in real time, run
// the caller's extra steps (if any), then go through the loading screen to
// `sceneNumber`. A controller starts it as one of its routines, so leaving
// the scene another way stops it.
class FadeOutAndLoad {
public:
    static constexpr float kDefaultFirstWait = 0.8f;

    static engine::Routine run(float firstWait, std::int32_t sceneNumber,
                               std::function<void()> extraSteps = {});
};

}  // namespace tidy
