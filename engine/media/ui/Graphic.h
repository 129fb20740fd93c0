#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/media/render/AnimationTarget.h"

namespace engine {

class Painter;
class UIRect;

// A visible UI element (image or text) drawn in its object's UIRect.
class Graphic : public Component, public AnimationTarget {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    void setAlpha(float a) { color_.a = a; }
    // Takes pointer hits (and blocks them from what lies beneath).
    bool raycastTarget() const { return raycast_; }
    void setRaycastTarget(bool on) { raycast_ = on; }

    // Set by a button's pressed and disabled looks and by an Animator, on
    // top of the colour the game sets.
    void setStateTint(Color c) { stateTint_ = c; }
    void setAnimationTint(Color c) override { animTint_ = c; }
    // Only an image shows a picture.
    void setAnimationSprite(std::string) override {}
    Color animationTint() const { return animTint_; }
    Color drawnColor() const;
    // Drawn at all: a graphic faded out takes no pointer hits, so a touch
    // reaches what the child sees under the finger.
    bool visible() const { return drawnColor().a > kInvisibleAlpha; }
    static constexpr float kInvisibleAlpha = 0.01f;

    // The object's UIRect; nullptr when it has none (then nothing is drawn).
    UIRect* rect() const;
    virtual void drawUI(Painter& painter) = 0;

private:
    Color color_;
    Color stateTint_;
    Color animTint_;
    bool raycast_ = true;
};

}  // namespace engine
