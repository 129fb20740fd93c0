/*
 * Builds the coin counter's objects and hands them to the CoinCollectionSystem that works them.
 * The digits and the rising text are children of the plate, while the reward burst hangs straight
 * from the canvas. The wallet component goes onto the plate and is then given handles to these
 * objects, plus the starter coins and animation speed from the options. Callers get the wallet
 * back, and through it the plate, which they may rescale.
 */
#include "scenes/CoinCounterPiece.h"

#include <cmath>
#include <numbers>
#include <string>

#include "economy/CoinCollectionSystem.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "scenes/SceneKit.h"

namespace tidy {

namespace {

constexpr engine::Color kCream = engine::Color::hex(0xFFF6E3);
constexpr int kCoinCount = 8;
constexpr float kRingRadius = 110;

}  // namespace

CoinCollectionSystem& CoinCounterPiece::add(engine::Scene& scene, engine::Object& canvas) {
    return add(scene, canvas, Options{});
}

CoinCollectionSystem& CoinCounterPiece::add(engine::Scene& scene, engine::Object& canvas,
                                            const Options& options) {
    engine::Object& plate =
        SceneKit::uiObject(scene, canvas, "CoinCounter", options.position, {265, 100});
    plate.addComponent<engine::Image>("eco_counter_plate").setRaycastTarget(false);

    // The plate's art leaves room for the digits right of its coin.
    engine::Object& digits = SceneKit::uiObject(scene, plate, "CoinTextObject", {45, 3}, {160, 80});
    SceneKit::label(digits, "", 48);

    // Starts below the plate and rises 50 px to touch it; a cream edge
    // keeps it readable over any scene.
    engine::Object& rising =
        SceneKit::uiObject(scene, plate, "AmountAddOrSubractText", {45, -100}, {220, 64});
    auto& risingText = SceneKit::label(rising, "", 46);
    risingText.setColor(engine::Color(0, 0, 0, 0));
    risingText.setOutline(3, kCream);

    // A child of the canvas rather than the plate, so clusterPosition counts in canvas pixels and
    // a caller that shrinks the plate leaves the burst at full size.
    engine::Object& cluster = SceneKit::uiObject(scene, canvas, "RewardedCoinParent",
                                                 options.clusterPosition, {360, 360});
    // Takes no taps, as it lies in the middle of the screen above whatever the scene put there.
    cluster.addComponent<engine::Image>("eco_coin_burst").setRaycastTarget(false);
    cluster.transform().setLocalScale(0.0f);

    auto& wallet = plate.addComponent<CoinCollectionSystem>();
    for (int i = 0; i < kCoinCount; ++i) {
        // Coins go clockwise from the top in steps of 45 degrees: coin 0 lands at (0, 110), coin 2
        // at (110, 0) and coin 4 at (0, -110).
        const double angle = std::numbers::pi / 2 - i * (2 * std::numbers::pi / kCoinCount);
        const engine::Vec2 at{static_cast<float>(kRingRadius * std::cos(angle)),
                              static_cast<float>(kRingRadius * std::sin(angle))};
        engine::Object& coin =
            SceneKit::uiObject(scene, cluster, "RewardCoins" + std::to_string(i), at, {100, 100});
        coin.addComponent<engine::Image>("eco_coin").setRaycastTarget(false);
        wallet.rewardCoins.emplace_back(coin);
    }

    wallet.coinGivenToUseAtStart = options.starterCoins;
    wallet.coinTextObject = engine::Handle<engine::Object>(digits);
    wallet.amountAddOrSubractText = engine::Handle<engine::Object>(rising);
    wallet.rewardedCoinParent = engine::Handle<engine::Object>(cluster);
    wallet.coinAnimationSpeed = options.coinAnimationSpeed;
    return wallet;
}

}  // namespace tidy
