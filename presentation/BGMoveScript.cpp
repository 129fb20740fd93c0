/*
 * Scrolls a sprite by setting its texture offset from the game clock each frame, once startScroll
 * is on and a renderer was found at start.
 */
#include "presentation/BGMoveScript.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/render/SpriteRenderer.h"

namespace tidy {

void BGMoveScript::start() {
    rend = object().getComponent<engine::SpriteRenderer>();
}

void BGMoveScript::update() {
    if (!startScroll || !rend) return;
    // Multiplied in double and narrowed last, so a long running time loses less precision.
    const double offset = engine::Time::time() * static_cast<double>(scrollSpeed);
    rend->setTextureOffset({0, static_cast<float>(offset)});
}

void BGMoveScript::declareFields(engine::FieldTable<BGMoveScript>& t) {
    t.field("scrollSpeed", &BGMoveScript::scrollSpeed)
        .field("startScroll", &BGMoveScript::startScroll);
}

}  // namespace tidy
