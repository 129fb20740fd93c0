/*
 * Scrolls a content object inside this object's rect by one value between 0 and 1. Drags, the
 * glide after them, the scrollbar and outside callers all change it through setValueInternal,
 * which clamps it, places the content, updates the bar and then notifies. pointerDrag also
 * measures the speed that update uses for gliding once the finger is up.
 */
#include "engine/media/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/media/ui/Slider.h"
#include "engine/media/ui/UIRect.h"
#include "engine/scenefile/FieldTable.h"

namespace engine {

namespace {
// Share of the fling speed kept after one second (the feel of a phone list).
constexpr float kDecelerationPerSecond = 0.135f;
}  // namespace

void ScrollView::setContent(Object& content) {
    content_ = Handle<Object>(content);
    layout();
}

void ScrollView::setVerticalScroll(bool on) {
    vertical_ = on;
    // Switching scrolling off also drops a drag or glide in progress, so the content stops where
    // it is.
    if (!on) {
        dragging_ = false;
        velocity_ = 0;
    }
}

void ScrollView::setScrollbar(Slider& bar) {
    bar_ = Handle<Slider>(bar);
    bar.setValueWithoutNotify(value_);
    // The binding holds a handle rather than a raw pointer, so a slider that outlives this view
    // finds null and does nothing.
    Handle<ScrollView> self(this);
    bar.onValueChanged.bind([self](float v) {
        if (ScrollView* s = self.get()) s->setVerticalValue(v);
    });
}

float ScrollView::scrollRange() const {
    const Object* c = content_.get();
    const UIRect* view = object().getComponent<UIRect>();
    const UIRect* inner = c ? c->getComponent<UIRect>() : nullptr;
    if (!view || !inner) return 0;
    // Content 900 high in a view of 600 can move 300; content shorter than the view gives 0, not a
    // negative range.
    return std::max(0.0f, inner->size().y - view->size().y);
}

void ScrollView::setVerticalValue(float v) {
    setValueInternal(v, true);
}

void ScrollView::setValueInternal(float v, bool notify) {
    // Not-a-number falls back to 1, the top of the content.
    v = std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
    if (v == value_) {
        // The content is placed again even when the value is unchanged, since the sizes may have
        // changed meanwhile.
        layout();
        return;
    }
    value_ = v;
    layout();
    // The bar is set without notifying, otherwise its signal would come back here through the
    // binding made in setScrollbar.
    if (Slider* b = bar_.get()) b->setValueWithoutNotify(v);
    if (notify) onValueChanged.emit(value_);
}

void ScrollView::layout() {
    Object* c = content_.get();
    const UIRect* view = object().getComponent<UIRect>();
    const UIRect* inner = c ? c->getComponent<UIRect>() : nullptr;
    if (!view || !inner) return;
    // The content's top edge sits on the viewport's top edge at value 1.
    const float viewTop = (1 - view->pivot().y) * view->size().y;
    // With a view 600 high and pivot 0.5, viewTop is 300. Content 900 high with pivot 1 then sits
    // at y 300 for value 1, and at 600 for value 0, moved up by the whole range of 300.
    const float y =
        viewTop - (1 - inner->pivot().y) * inner->size().y + (1 - value_) * scrollRange();
    Vec3 p = c->transform().localPosition();
    p.y = y;
    c->transform().setLocalPosition(p);
}

void ScrollView::pointerDown(Vec2 pos) {
    if (!vertical_) return;
    dragging_ = true;
    // Touching the view stops a glide.
    velocity_ = 0;
    dragStartY_ = lastY_ = pos.y;
    dragStartValue_ = value_;
    lastDragTime_ = static_cast<float>(Time::unscaledTime());
}

void ScrollView::pointerDrag(Vec2 pos) {
    if (!dragging_) return;
    const float range = scrollRange();
    if (range <= 0) return;
    // The new value is reckoned from where the drag began, not from the last event, so clamping at
    // an end adds up no error. Starting at 1 with a range of 300, a finger 60 pixels higher gives
    // 0.8.
    const float before = value_;
    // Lifting the finger moves the content up, bringing lower items in.
    setValueInternal(dragStartValue_ - (pos.y - dragStartY_) / range, true);
    const float now = static_cast<float>(Time::unscaledTime());
    const float dt = now - lastDragTime_;
    // When the clock has not moved since the last event, the earlier speed is kept, which avoids
    // dividing by zero.
    if (dt > 0) velocity_ = (value_ - before) / dt;
    lastDragTime_ = now;
    lastY_ = pos.y;
}

void ScrollView::pointerUp(Vec2 pos, bool) {
    if (!dragging_) return;
    // Applies the release position and measures the speed a last time: if the value did not change
    // and time has passed, the speed becomes 0 and no glide follows.
    pointerDrag(pos);
    dragging_ = false;
}

void ScrollView::update() {
    if (dragging_ || velocity_ == 0) return;
    const float dt = Time::unscaledDeltaTime();
    setValueInternal(value_ + velocity_ * dt, true);
    // Raising to the power dt makes the slowdown independent of the frame rate: two steps of half
    // a second keep about 0.367 each, together 0.135. Very slow speeds and either end of the range
    // stop the glide.
    velocity_ *= std::pow(kDecelerationPerSecond, dt);
    if (std::abs(velocity_) < 0.01f || value_ <= 0 || value_ >= 1) velocity_ = 0;
}

void ScrollView::declareFields(FieldTable<ScrollView>& t) {
    t.custom<Handle<Object>>("content",
                             [](ScrollView& s, Handle<Object> c) {
                                 if (c) s.setContent(*c);
                             })
        .custom<Handle<Slider>>("scrollbar",
                                [](ScrollView& s, Handle<Slider> b) {
                                    if (b) s.setScrollbar(*b);
                                })
        .field("verticalScroll", &ScrollView::setVerticalScroll)
        .field("value", &ScrollView::setVerticalValue);
}

}  // namespace engine
