#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace engine {
template <class T>
class FieldTable;
class Object;
class Renderer2D;
class SpriteMask;
}  // namespace engine

namespace tidy {

// The menu title's reveal: hides a share of a picture from its right edge.
// A clip amount of 0 shows it all, 1 hides it all. The picture's renderers
// show through a box mask that covers the uncovered part; once nothing is
// clipped the mask is switched off, so the title costs no masking after the
// intro.
class TitleClipPiece : public engine::Component {
public:
    // The picture's drawing covers `area` (local units, centred on the
    // object); every renderer in its subtree is clipped, and those of
    // `clipped` besides, through the box mask `mask`.
    static void declareFields(engine::FieldTable<TitleClipPiece>& t);

    float clipAmount() const { return amount_; }
    void setClipAmount(float amount);
    // Clips a renderer outside the picture's subtree too.
    void addClipped(engine::Renderer2D& renderer);

protected:
    void awake() override;
    void lateUpdate() override { apply(); }

private:
    void apply();

    engine::Vec2 area_{1, 1};
    float amount_ = 1;
    engine::Handle<engine::SpriteMask> mask_;
    std::vector<engine::Handle<engine::Renderer2D>> clipped_;
};

}  // namespace tidy
