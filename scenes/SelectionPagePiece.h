#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Object;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace tidy {

class EnableDisableItems;

// What the two picking pages (the stories and the minigames) are made of
// alike: the backdrop, the title plaque with its words, the note for a page
// with nothing on it yet, the settings button and the burst a chosen card
// gives.
class SelectionPagePiece {
public:
    // Whether the game has a scene under `number`, so that a card is offered.
    static bool sceneExists(std::int32_t number);
    // Full-screen art drawn as a world sprite behind the cards.
    static void backdrop(engine::Scene& scene, const std::string& sprite);
    // The plaque "Title" on `ui` at `position`, its words on the plaque.
    static engine::Object& title(engine::Scene& scene, engine::Object& ui,
                                 const std::string& plaque, std::string words,
                                 engine::Vec2 position);
    // "ComingSoon": said in the middle of a page that offers no card.
    static void comingSoon(engine::Scene& scene, engine::Object& ui, std::string words);
    // The settings button at `position`, joined to the page's HUD lock.
    static engine::Object& settingsButton(engine::Scene& scene, engine::Object& ui,
                                          engine::Vec2 position, EnableDisableItems& hud);
    // "SelectPS": confetti over the chosen card.
    static engine::ParticleSystem& burst(engine::Scene& scene);
};

}  // namespace tidy
