#pragma once

#include <vector>

#include "engine/media/render/Renderer2D.h"

namespace engine {

class Painter;
class Scene;
class Camera;

// Draws the world as one camera sees it: every active renderer sorted by
// layer, order and creation, masked runs through the masks.
class WorldPass {
public:
    static void draw(Painter& painter, const Scene& scene, const Camera& camera);
    // What `draw` would draw, in order (tests, tools).
    static std::vector<Renderer2D*> sorted(const Scene& scene);
};

}  // namespace engine
