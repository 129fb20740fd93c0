#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace tidy {

class CoinCollectionSystem;

// The coin counter every scene with coins shows: a plate with the balance
// ("CoinTextObject"), the rising plus-or-minus text
// ("AmountAddOrSubractText") and the cluster of eight reward coins
// ("RewardedCoinParent" holding "RewardCoins0".."RewardCoins7"), hidden at
// scale 0 in the middle of the screen until a gain. The wallet component
// sits on the plate, "CoinCounter".
class CoinCounterPiece {
public:
    // Enough for one cheap item on the first day, not for everything.
    static constexpr std::int32_t kStarterCoins = 100;
    // One coin's flight into the counter, in seconds.
    static constexpr float kCoinFlight = 0.18f;

    struct Options {
        // Centre of the plate on the canvas (px from the screen centre, y
        // up); the default is the top-left corner below a banner.
        engine::Vec2 position{-480, 240};
        // Where the cluster pops up, on the canvas.
        engine::Vec2 clusterPosition{0, 40};
        std::int32_t starterCoins = kStarterCoins;
        float coinAnimationSpeed = kCoinFlight;
    };

    // `canvas` is the scene's UI canvas (SceneKit's). Add the piece after
    // the scene's own HUD so that the flying coins pass over it.
    static CoinCollectionSystem& add(engine::Scene& scene, engine::Object& canvas,
                                     const Options& options);
    static CoinCollectionSystem& add(engine::Scene& scene, engine::Object& canvas);
};

}  // namespace tidy
