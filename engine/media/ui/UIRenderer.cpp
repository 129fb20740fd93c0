/*
 * Flattens the canvas hierarchies into one back-to-front list of graphics, each paired with the
 * clip rect it is drawn under, and draws that list. The walk narrows the clip at each enabled
 * scroll view on the way down, and draw changes the painter's clip only where neighbouring items
 * differ.
 */
#include "engine/media/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/Painter.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Graphic.h"
#include "engine/media/ui/ScrollView.h"
#include "engine/media/ui/UIRect.h"

namespace engine {

namespace {

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const Vec2 lo{std::max(a->min().x, b.min().x), std::max(a->min().y, b.min().y)};
    Vec2 hi{std::min(a->max().x, b.max().x), std::min(a->max().y, b.max().y)};
    // Rects that do not meet give an empty rect instead of an inverted one: 0..40 and 50..90 end
    // up as 50..50.
    hi = {std::max(hi.x, lo.x), std::max(hi.y, lo.y)};
    return Rect::fromMinMax(lo, hi);
}

void walk(Object& o, std::optional<Rect> clip, std::vector<UIRenderer::Item>& out) {
    if (!o.activeSelf()) return;
    // A popup shrunk to nothing (waiting to grow in) shows nothing, not the
    // hairline that rounded borders and outlines would still leave.
    const Vec3 scale = o.transform().lossyScale();
    if (std::abs(scale.x) < 1e-4f || std::abs(scale.y) < 1e-4f) return;
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->enabled()) out.push_back({g, clip});
    }
    // Done after the object's own graphics are listed, so a scroll view's background keeps the
    // outer clip and only its children are cut. As clip is passed by value, siblings are
    // unaffected.
    if (const auto* sv = o.getComponent<ScrollView>(); sv && sv->enabled()) {
        if (const auto* r = o.getComponent<UIRect>()) clip = intersect(clip, r->screenRect());
    }
    for (Object* child : o.children()) walk(*child, clip, out);
}

bool same(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->center == b->center && a->extents == b->extents);
}

}  // namespace

std::vector<UIRenderer::Item> UIRenderer::collect(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.findObjectsOfType<Canvas>()) {
        // Only canvases without a parent start a walk. One nested below another is reached through
        // its root, and starting there too would list its graphics twice.
        if (c->enabled() && !c->object().parent()) canvases.push_back(c);
    }
    // A stable sort keeps canvases of equal order in the order they were found, so they do not
    // swap places.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder() < b->sortOrder();
    });
    std::vector<Item> out;
    for (Canvas* c : canvases) walk(c->object(), std::nullopt, out);
    return out;
}

void UIRenderer::draw(Painter& painter, const Scene& scene) {
    std::optional<Rect> current;
    for (const Item& item : collect(scene)) {
        if (!same(item.clip, current)) {
            if (item.clip) {
                const auto [tl, br] = painter.screenRectToOut(*item.clip);
                painter.setClip(SDL_Rect{static_cast<int>(std::lround(tl.x)),
                                         static_cast<int>(std::lround(tl.y)),
                                         static_cast<int>(std::lround(br.x - tl.x)),
                                         static_cast<int>(std::lround(br.y - tl.y))});
            } else {
                painter.setClip(std::nullopt);
            }
            current = item.clip;
        }
        item.graphic->drawUI(painter);
    }
    // Leaves no clip behind for whatever the painter draws next.
    if (current) painter.setClip(std::nullopt);
}

}  // namespace engine
