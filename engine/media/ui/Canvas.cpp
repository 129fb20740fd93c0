/*
 * Connects the UI renderer to the display as soon as a canvas is constructed, and finds the canvas
 * an object belongs to by walking up its parents.
 */
#include "engine/media/ui/Canvas.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/Display.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/UIRenderer.h"

namespace engine {

namespace {
// Tests only enabled(), not visible(), so the sprite of an image faded out is listed too.
void listPictures(const Scene& scene, std::vector<std::string>& names) {
    for (const Image* image : scene.findObjectsOfType<Image>()) {
        if (image->enabled()) names.push_back(image->sprite().name());
    }
}
}  // namespace

Canvas::Canvas() {
    // The display draws canvases only once the UI layer is in the game.
    Display::setUiPass(&UIRenderer::draw);
    Display::setUiPictures(&listPictures);
}

// The search starts at the object itself, so the nearest canvas wins; nullptr means that no
// ancestor has one.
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
