#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine {

class Painter;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Anything drawn in the world: sprites, lines, particles. The display draws
// them by sorting layer, then order, then creation order.
class Renderer2D : public Component {
public:
    static constexpr std::string_view kDefaultLayer = "Default_Layer";
    static constexpr std::string_view kDragLayer = "Drag_Layer";

    Renderer2D();
    Renderer2D(const Renderer2D& other);

    const std::string& sortingLayer() const { return layer_; }
    // Unknown names are logged and drawn with the default layer.
    void setSortingLayer(std::string layer);
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; }
    MaskInteraction maskInteraction() const { return mask_; }
    void setMaskInteraction(MaskInteraction m) { mask_ = m; }

    std::uint64_t serial() const { return serial_; }
    int layerRank() const { return rank_; }
    static int layerRank(std::string_view layer);

    virtual void draw(Painter& painter) = 0;
    // World-space box of what is drawn; nullopt when nothing is.
    virtual std::optional<Rect> bounds() const = 0;

private:
    std::string layer_{kDefaultLayer};
    int rank_ = 0;
    int order_ = 0;
    MaskInteraction mask_ = MaskInteraction::None;
    std::uint64_t serial_;
};

}  // namespace engine
