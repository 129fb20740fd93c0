#pragma once

#include <optional>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class Graphic;
class Painter;
class Scene;

// Walks every canvas (lower sort order first, then hierarchy order) and
// draws its graphics; scroll views clip what lies inside them. Hit tests use
// the same walk, so what is drawn last is hit first.
class UIRenderer {
public:
    struct Item {
        Graphic* graphic;
        std::optional<Rect> clip;  // screen pixels, bottom-left origin
    };

    static std::vector<Item> collect(const Scene& scene);
    static void draw(Painter& painter, const Scene& scene);
};

}  // namespace engine
