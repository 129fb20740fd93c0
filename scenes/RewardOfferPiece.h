#pragma once

#include <functional>
#include <string>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace tidy {

class RewardedVideoScriptForMinigame;

// A minigame's rewarded-video notices ("NoInternetPopUp",
// "RewardedVideoNotAvailablePopUp", each with an "OkButton"), wired to its
// offer component.
class RewardOfferPiece {
public:
    // Add them after the win popup so that they show above it.
    static void add(engine::Scene& scene, engine::Object& canvas,
                    RewardedVideoScriptForMinigame& script);

private:
    static engine::Object& notice(engine::Scene& scene, engine::Object& canvas, std::string name,
                                  const std::string& picture, const std::string& title,
                                  const std::string& words, std::function<void()> ok);
};

}  // namespace tidy
