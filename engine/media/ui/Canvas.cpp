#include "engine/media/ui/Canvas.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Object.h"
#include "engine/media/render/Display.h"
#include "engine/media/ui/UIRenderer.h"

namespace engine {

Canvas::Canvas() {
    // The display draws canvases only once the UI layer is in the game.
    Display::setUiPass(&UIRenderer::draw);
}

Canvas* Canvas::of(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>()) return c;
    }
    return nullptr;
}

void Canvas::declareFields(FieldTable<Canvas>& t) {
    t.field("sortOrder", &Canvas::setSortOrder);
}

}  // namespace engine
