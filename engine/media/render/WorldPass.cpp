/*
 * Puts a scene's enabled renderers into one drawing order, then walks it, drawing unmasked ones at
 * once and gathering neighbours with the same mask interaction into a run that shares one mask
 * setup. Grouping follows the order and never changes it, so one interaction can open several runs
 * in a frame. The world view is set before anything is drawn.
 */
#include "engine/media/render/WorldPass.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Painter.h"
#include "engine/media/render/SpriteMask.h"

namespace engine {

std::vector<Renderer2D*> WorldPass::sorted(const Scene& scene) {
    auto all = scene.findObjectsOfType<Renderer2D>();
    std::erase_if(all, [](Renderer2D* r) { return !r->enabled(); });
    std::sort(all.begin(), all.end(), [](const Renderer2D* a, const Renderer2D* b) {
        if (a->layerRank() != b->layerRank()) return a->layerRank() < b->layerRank();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        // The serial settles ties: std::sort is not stable, so equal renderers could otherwise
        // swap places between frames.
        return a->serial() < b->serial();
    });
    return all;
}

void WorldPass::draw(Painter& painter, const Scene& scene, const Camera& camera) {
    painter.setWorldView(camera.transform().position().xy(), camera.orthographicSize());
    const auto items = sorted(scene);
    std::vector<SpriteMask*> masks;
    for (SpriteMask* m : scene.findObjectsOfType<SpriteMask>()) {
        if (m->enabled()) masks.push_back(m);
    }
    std::vector<Renderer2D*> run;
    for (std::size_t i = 0; i < items.size();) {
        const MaskInteraction mi = items[i]->maskInteraction();
        if (mi == MaskInteraction::None) {
            items[i++]->draw(painter);
            continue;
        }
        // Another interaction ends the run: inside, inside, none, inside gives two runs, each
        // drawing every mask shape again.
        run.clear();
        while (i < items.size() && items[i]->maskInteraction() == mi) run.push_back(items[i++]);
        if (masks.empty()) {
            // Nothing to show through: inside-masked things stay hidden.
            if (mi == MaskInteraction::VisibleOutsideMask) {
                for (Renderer2D* r : run) r->draw(painter);
            }
            continue;
        }
        painter.beginMasks(mi);
        for (const SpriteMask* m : masks) m->drawShape(painter);
        painter.maskedRun();
        for (Renderer2D* r : run) r->draw(painter);
        painter.endMasks();
    }
}

}  // namespace engine
