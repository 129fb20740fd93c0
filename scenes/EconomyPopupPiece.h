#pragma once

#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Object;
class Scene;
class Text;
}  // namespace engine

namespace tidy {

// The frame the economy's popups share: a full-screen root (inactive until
// shown), child 0 the dark veil that also stops taps reaching the scene,
// child 1 the panel with the popup's picture. Positions on the panel are
// given as the art manifest writes them: px from the picture's centre, x
// right and y DOWN.
class EconomyPopupPiece {
public:
    static engine::Object& add(engine::Scene& scene, engine::Object& canvas, std::string name,
                               const std::string& picture, engine::Vec2 pictureSize);
    static engine::Object& panel(engine::Object& popup);
    // A plum label on the panel.
    static engine::Text& text(engine::Scene& scene, engine::Object& panel, std::string name,
                              engine::Vec2 artPosition, engine::Vec2 size, const std::string& words,
                              int fontSize);
    // The manifest's y-down offset as a y-up canvas position.
    static engine::Vec2 fromArt(engine::Vec2 artPosition) {
        return {artPosition.x, -artPosition.y};
    }
};

}  // namespace tidy
