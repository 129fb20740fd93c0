/*
 * Copies the alpha of the object's own image to the graphics on its direct children; deeper
 * descendants are not visited, and without an image nothing changes.
 */
#include "shell/ButtonPiece.h"

#include "engine/core/Object.h"
#include "engine/media/ui/Graphic.h"
#include "engine/media/ui/Image.h"

namespace tidy {

void ButtonPiece::lateUpdate() {
    auto* face = object().getComponent<engine::Image>();
    if (!face) return;
    const float alpha = face->color().a;
    for (engine::Object* child : object().children()) {
        for (const auto& c : child->components()) {
            if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) g->setAlpha(alpha);
        }
    }
}

}  // namespace tidy
