#include "engine/media/ui/Canvas.h"

#include "engine/core/Object.h"

namespace engine {

Canvas* Canvas::of(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        if (auto* c = o->getComponent<Canvas>()) return c;
    }
    return nullptr;
}

}  // namespace engine
