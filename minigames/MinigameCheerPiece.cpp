/*
 * Reads the alpha of its own object's Text and sets it on the Graphic of each direct child;
 * without a Text nothing changes.
 */
#include "minigames/MinigameCheerPiece.h"

#include "engine/core/Object.h"
#include "engine/media/ui/Graphic.h"
#include "engine/media/ui/Text.h"

namespace tidy {

void MinigameCheerPiece::lateUpdate() {
    auto* words = object().getComponent<engine::Text>();
    if (!words) return;
    const float alpha = words->color().a;
    for (engine::Object* child : object().children()) {
        if (auto* g = child->getComponent<engine::Graphic>()) g->setAlpha(alpha);
    }
}

}  // namespace tidy
