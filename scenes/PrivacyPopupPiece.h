#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace tidy {

class AdsScript;

// The privacy-policy popup of the main menu on its own canvas, closed at
// first; its OK button accepts it through `ads`.
class PrivacyPopupPiece {
public:
    static engine::Object& add(engine::Scene& scene, AdsScript& ads);
};

}  // namespace tidy
