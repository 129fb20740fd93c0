#pragma once

#include <cstdint>

#include "engine/core/Vec3.h"

namespace engine {
class SceneRegistry;
}

namespace tidy {

// "10. Ball Labyrinth Scene": a wooden tray with a mint floor, two lanes
// joined at the right, little walls to weave round, four holes and the goal
// pad at the top left, under a wooden rail that holds the timer, the back
// and settings buttons and the wallet.
void registerBallLabyrinthScene(engine::SceneRegistry& registry);

// The numbers the labyrinth is tuned with, for the tests.
struct BallLabyrinthTuning {
    // A phone tipped about 20° (0.35 g) rolls the ball at 3.5 units a
    // second; the desktop keys (0.5 g) at 5.
    static constexpr float kMoveSpeed = 10.0f;
    // 32 ticks of 1.5 s: 48 s for a path a steady hand rolls in 15.
    static constexpr float kFillDifference = 1.0f / 32.0f;
    static constexpr float kFillSpeed = 1.5f;
    static constexpr std::int32_t kCoinsToAward = 30;
    static constexpr engine::Vec3 kBallStart{-7.4f, -3.75f, 0};
};

}  // namespace tidy
