/*
 * Multiplies a graphic's colour by its state and animation tints per channel, so alphas 1, 0.6 and
 * 0.5 draw at 0.3, and looks up its UIRect.
 */
#include "engine/media/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/media/ui/UIRect.h"

namespace engine {

Color Graphic::drawnColor() const {
    return {color_.r * stateTint_.r * animTint_.r, color_.g * stateTint_.g * animTint_.g,
            color_.b * stateTint_.b * animTint_.b, color_.a * stateTint_.a * animTint_.a};
}

UIRect* Graphic::rect() const {
    return object().getComponent<UIRect>();
}

}  // namespace engine
