#pragma once

#include <functional>
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace tidy {

class RewardedVideoScript;
class RewardedVideoScriptForMinigame;

// The rewarded-video popups: the offer ("VideoAdPopUp" with "YesButton" and
// "NoButton"), and the two notices ("NoInternetPopUp",
// "RewardedVideoNotAvailablePopUp", each with an "OkButton"), wired to the
// story's or a minigame's offer component.
class RewardOfferPiece {
public:
    // The offer and both notices for a story scene.
    static void add(engine::Scene& scene, engine::Object& canvas, RewardedVideoScript& script);
    // The two notices for a minigame; add them after the win popup so that
    // they show above it.
    static void add(engine::Scene& scene, engine::Object& canvas,
                    RewardedVideoScriptForMinigame& script);

    // A video badge on a locked interface item (a button with an image): a
    // child button named `badgeName`, its store key, unique across the
    // game. The item is left not interactable and greyed until unlocked.
    static engine::Object& addVideoBadge(engine::Scene& scene, RewardedVideoScript& script,
                                         engine::Object& item, std::string badgeName,
                                         engine::Vec2 offset = {});

private:
    static engine::Object& notice(engine::Scene& scene, engine::Object& canvas, std::string name,
                                  const std::string& picture, const std::string& title,
                                  const std::string& words, std::function<void()> ok);
};

}  // namespace tidy
