#pragma once

namespace engine {
class Scene;
}

namespace tidy {

class RateUsScript;

// The rate-us prompt as a play scene adds it: a veil, the prompt with its
// rate and later buttons, and the grown-ups' gate that the rate button
// opens before the store page. Story scenes and minigames count towards it
// (`isCounterBased`); menus and the loading screen do not add it.
class RateUsPiece {
public:
    static RateUsScript& add(engine::Scene& scene, bool isCounterBased = true);
};

}  // namespace tidy
