#pragma once

namespace tidy {

// What a minigame controller offers the rewarded-video offer: pay out after
// a watched advert, and bring the win popup back after one that failed or
// could not be asked for. Each minigame controller (on the main camera)
// derives from it alongside engine::Component.
class MinigameRewardTarget {
public:
    virtual ~MinigameRewardTarget() = default;
    virtual void RewardShown() = 0;
    virtual void RewardFailed() = 0;
};

}  // namespace tidy
