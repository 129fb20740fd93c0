#pragma once

namespace engine {
class Scene;
}

namespace tidy {

class ParentalGate;

// The grown-ups' gate popup, above everything else of the scene's interface:
// a question in words, the answer's two digits, a number pad, a tick and a
// close cross. Closed until something opens it.
class ParentalGatePiece {
public:
    static ParentalGate& add(engine::Scene& scene);
};

}  // namespace tidy
