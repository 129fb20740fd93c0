#pragma once

#include <cstdint>

namespace engine {
class SceneRegistry;
}

namespace tidy {

// "13. Car Rush Minigame Scene", in portrait: a three-lane road that scrolls
// under the child's car, friendly traffic coming down the lanes, the
// countdown at the top under the back and settings buttons.
void registerCarRushScene(engine::SceneRegistry& registry);

// The numbers the car rush is tuned with.
struct CarRushTuning {
    static constexpr float kLaneX = 1.7f;
    // A phone tipped about 20° (0.35 g) slides the car 2.1 units a second,
    // a lane in under a second; the desktop keys (0.5 g) at 3.
    static constexpr float kMoveSpeed = 6.0f;
    // Roads a child drives for one or two minutes.
    static constexpr std::int32_t kMinMinute = 1;
    static constexpr std::int32_t kMaxMinute = 2;
    static constexpr float kCarSpeed = 4.5f;
    static constexpr float kMinDelay = 1.6f;
    static constexpr float kMaxDelay = 3.0f;
    // Half a picture a second: the verges' flowers pass at 5 units a second.
    static constexpr float kScrollSpeed = 0.5f;
    static constexpr std::int32_t kCoinsToAward = 30;
};

}  // namespace tidy
