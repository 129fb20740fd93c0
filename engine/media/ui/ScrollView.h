#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/media/ui/PointerHandler.h"

namespace engine {

template <class T>
class FieldTable;
class Object;
class Slider;

// A viewport (this object's rect, which clips its children) over a taller
// content object. The vertical value runs from 0 (bottom of the content in
// view) to 1 (top in view). Dragging scrolls, with a little inertia after
// the finger lifts; the value stays within 0..1.
class ScrollView : public PointerHandler {
public:
    Signal<float> onValueChanged;

    void setContent(Object& content);
    Object* content() const { return content_.get(); }
    float verticalValue() const { return value_; }
    void setVerticalValue(float v);
    bool verticalScroll() const { return vertical_; }
    void setVerticalScroll(bool on);
    // A slider that mirrors the value both ways.
    void setScrollbar(Slider& bar);
    static void declareFields(FieldTable<ScrollView>& t);
    // How far the content can move, in pixels (0 when it fits).
    float scrollRange() const;
    float velocity() const { return velocity_; }

    bool acceptsPointer() const override { return vertical_; }
    bool takesOverDrags() const override { return vertical_; }
    void pointerDown(Vec2 pos) override;
    void pointerDrag(Vec2 pos) override;
    void pointerUp(Vec2 pos, bool over) override;
    // Gliding on after a fling.
    bool animating() const override { return !dragging_ && velocity_ != 0; }

protected:
    void start() override { layout(); }
    void update() override;

private:
    void layout();
    void setValueInternal(float v, bool notify);

    Handle<Object> content_;
    Handle<Slider> bar_;
    float value_ = 1;
    bool vertical_ = true;
    bool dragging_ = false;
    float dragStartY_ = 0;
    float dragStartValue_ = 1;
    float lastY_ = 0;
    float velocity_ = 0;  // value per second
    float lastDragTime_ = 0;
};

}  // namespace engine
