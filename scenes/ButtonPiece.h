#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace tidy {

// The game's chunky button: a base sprite that swaps to its pressed twin, an
// icon (and an optional word) drawn on the face. The component keeps the
// icon and word as see-through as the face, so that a fade or the HUD lock
// hides the whole button, not just its base.
class ButtonPiece : public engine::Component {
public:
    enum class Shape { Round, RoundSmall, RoundBig, Pill };

    // `colour` is one of "yellow", "coral", "sky", "green"; `icon` a
    // ui_icon_ stem or empty. The object carries UIRect, Image, Button and
    // this component; the icon is its child "Icon", the word its child "Word".
    static engine::Object& add(engine::Scene& scene, engine::Object& parent, std::string name,
                               engine::Vec2 position, Shape shape, const std::string& colour,
                               const std::string& icon, const std::string& word = {});
    static engine::Vec2 size(Shape shape);

protected:
    void lateUpdate() override;
};

}  // namespace tidy
