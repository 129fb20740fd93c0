#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

// A UI element that reacts to the pointer (button, slider, scroll view). The
// event system finds the nearest one above the topmost element hit and
// drives it. Positions are logical screen pixels, bottom-left origin.
class PointerHandler : public Component {
public:
    // False: the element still blocks the pointer but ignores it.
    virtual bool acceptsPointer() const { return true; }
    virtual void pointerDown(Vec2 /*pos*/) {}
    virtual void pointerDrag(Vec2 /*pos*/) {}
    // `over`: the pointer was released over this same element.
    virtual void pointerUp(Vec2 /*pos*/, bool /*over*/) {}
    // The press was taken over (a drag turned into a scroll).
    virtual void pointerCancel() {}
    // Scroll views take over presses that start dragging on their children.
    virtual bool takesOverDrags() const { return false; }
};

}  // namespace engine
