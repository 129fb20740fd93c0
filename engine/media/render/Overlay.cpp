/*
 * Queues screen-space draws and plays them back through a Painter in depth order, emptying the
 * queue afterwards.
 */
#include "engine/media/render/Overlay.h"

#include <algorithm>

#include "engine/media/render/Painter.h"
#include "engine/media/render/Sprite.h"

namespace engine {

void Overlay::drawTexture(std::string sprite, Rect screen, Color tint, int depth) {
    commands_.push_back({std::move(sprite), screen, tint, depth});
}

void Overlay::fillRect(Rect screen, Color color, int depth) {
    commands_.push_back({{}, screen, color, depth});
}

void Overlay::flush(Painter& painter) {
    // Depths 1, 0, 1 become 1, 1, 0; the sort must be stable to keep the two equal ones in call
    // order.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const Command& a, const Command& b) { return a.depth > b.depth; });
    for (const Command& c : commands_) {
        // Output y runs downwards, so the corners come back as top left and bottom right, keeping
        // both sizes below positive.
        const auto [tl, br] = painter.screenRectToOut(c.screen);
        if (c.sprite.empty()) {
            painter.fillRectOut({tl.x, tl.y, br.x - tl.x, br.y - tl.y}, c.tint);
            continue;
        }
        SpritePlacement at;
        at.anchor = (tl + br) * 0.5f;
        at.size = br - tl;
        at.tint = c.tint;
        painter.drawSprite(Sprite(c.sprite), at);
    }
    commands_.clear();
}

}  // namespace engine
