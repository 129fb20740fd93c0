#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace tidy {

// On the labyrinth's ball: tells the controller on the main camera when the
// ball rolls into the goal or a hole. Each of them fires once, since it
// turns solid as soon as the ball is in.
class BallScript : public engine::Component {
public:
    static constexpr std::string_view kGoalName = "GoalCollider";
    static constexpr std::string_view kHoleTag = "hole";

protected:
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace tidy
