#pragma once

#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace tidy {

class ExitPopUp;

// The main menu's quit question on its own canvas: "Exit" holds the popup
// ("ExitPopBg") and its dark backdrop ("BlackTexture"), both closed at first.
class ExitPopupPiece {
public:
    static ExitPopUp& add(engine::Scene& scene,
                          std::vector<engine::Handle<engine::Object>> buttonsToHide);
};

}  // namespace tidy
