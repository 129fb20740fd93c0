/*
 * Keeps a number within a range and shows it through a fill image and a knob. Drags and setValue
 * pass through clampValue, then refresh, then the change signal; setValueWithoutNotify leaves out
 * the signal, so that two mirrored controls do not call each other in circles. refresh derives
 * both visuals from the normalized value.
 */
#include "engine/media/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/UIRect.h"
#include "engine/scenefile/FieldTable.h"

namespace engine {

float Slider::clampValue(float v) const {
    // std::clamp would pass not-a-number through, so it becomes the minimum first.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return whole_ ? std::round(v) : v;
}

void Slider::setRange(float min, float max) {
    // Swapped bounds are put in order, because std::clamp requires min not above max.
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    // A value outside the new range is pulled in and reported: 8 becomes 5 when the range turns to
    // 0..5.
    setValue(value_);
}

void Slider::setValue(float v) {
    const float c = clampValue(v);
    // An unchanged value emits nothing, so a drag over whole numbers signals only when it reaches
    // another number.
    if (c == value_) return;
    value_ = c;
    refresh();
    onValueChanged.emit(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    refresh();
}

float Slider::normalizedValue() const {
    // A range of zero width reads as 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setFill(Image& fill) {
    fill_ = Handle<Image>(fill);
    // A fill method already chosen on the image is kept. Otherwise it follows vertical_ as it
    // stands at this moment.
    if (fill.fillMethod() == Image::FillMethod::None) {
        fill.setFillMethod(vertical_ ? Image::FillMethod::Vertical : Image::FillMethod::Horizontal);
    }
    refresh();
}

void Slider::setKnob(Object& knob) {
    knob_ = Handle<Object>(knob);
    refresh();
}

void Slider::pointerDrag(Vec2 pos) {
    if (!interactable_) return;
    const UIRect* r = object().getComponent<UIRect>();
    if (!r) return;
    // The touch position becomes a share of the box: at x 150 in a box from 100 to 300 the share
    // is 0.25, which is 2.5 in a range of 0..10. The lower limit of 1 pixel avoids dividing by
    // zero, and touches beyond the box stop at its ends.
    const Rect box = r->screenRect();
    const float t = vertical_ ? (pos.y - box.min().y) / std::max(box.size().y, 1.0f)
                              : (pos.x - box.min().x) / std::max(box.size().x, 1.0f);
    setValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_));
}

void Slider::refresh() {
    const float t = normalizedValue();
    if (Image* f = fill_.get()) f->setFillAmount(t);
    Object* knob = knob_.get();
    const UIRect* r = object().getComponent<UIRect>();
    if (!knob || !r) return;
    // Only the axis of travel changes, measured from the rect's pivot: with width 200, pivot 0.5
    // and a share of 0.25, x is -100 + 50 = -50.
    Vec3 p = knob->transform().localPosition();
    const Vec2 s = r->size();
    if (vertical_) {
        p.y = -r->pivot().y * s.y + t * s.y;
    } else {
        p.x = -r->pivot().x * s.x + t * s.x;
    }
    knob->transform().setLocalPosition(p);
}

void Slider::declareFields(FieldTable<Slider>& t) {
    // A value from a scene file is set without notifying, so loading emits no change for it.
    t.field("vertical", &Slider::setVertical)
        .field("wholeNumbers", &Slider::setWholeNumbers)
        .field("interactable", &Slider::setInteractable)
        .field("value", &Slider::setValueWithoutNotify)
        .custom<Handle<Image>>("fill",
                               [](Slider& s, Handle<Image> f) {
                                   if (f) s.setFill(*f);
                               })
        .custom<Handle<Object>>("knob", [](Slider& s, Handle<Object> k) {
            if (k) s.setKnob(*k);
        });
}

}  // namespace engine
