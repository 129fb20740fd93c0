/*
 * Holds the sorting state shared by 2D renderers and gives each instance its own serial number.
 */
#include "engine/media/render/Renderer2D.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {
std::uint64_t nextSerial() {
    static std::uint64_t n = 0;
    return ++n;
}
}  // namespace

Renderer2D::Renderer2D() : serial_(nextSerial()) {}

// A copy takes over the sorting settings but draws a fresh serial, so it never shares one with its
// source.
Renderer2D::Renderer2D(const Renderer2D& other)
    : Component(other),
      layer_(other.layer_),
      rank_(other.rank_),
      order_(other.order_),
      mask_(other.mask_),
      serial_(nextSerial()) {}

int Renderer2D::layerRank(std::string_view layer) {
    if (layer == kDragLayer) return 1;
    return 0;
}

void Renderer2D::setSortingLayer(std::string layer) {
    if (layer != kDefaultLayer && layer != kDragLayer) {
        Log::error("sorting layer '" + layer + "' is unknown; using " + std::string(kDefaultLayer));
        layer = std::string(kDefaultLayer);
    }
    // The rank is worked out before the name is moved away.
    rank_ = layerRank(layer);
    layer_ = std::move(layer);
}

}  // namespace engine
