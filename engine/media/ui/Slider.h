#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/media/ui/PointerHandler.h"

namespace engine {

template <class T>
class FieldTable;
class Image;
class Object;

// A horizontal (or vertical) slider over its own rect: pressing or dragging
// on the track sets the value. A fill image shows the value as its fill
// amount and a knob object slides along the track.
class Slider : public PointerHandler {
public:
    Signal<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to min..max (rounded when whole numbers); emits when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setRange(float min, float max);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setWholeNumbers(bool on) { whole_ = on; }
    void setVertical(bool on) { vertical_ = on; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    void setFill(Image& fill);
    static void declareFields(FieldTable<Slider>& t);
    void setKnob(Object& knob);

    bool acceptsPointer() const override { return interactable_; }
    void pointerDown(Vec2 pos) override { pointerDrag(pos); }
    void pointerDrag(Vec2 pos) override;

protected:
    void start() override { refresh(); }

private:
    float clampValue(float v) const;
    void refresh();

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    bool vertical_ = false;
    bool interactable_ = true;
    Handle<Image> fill_;
    Handle<Object> knob_;
};

}  // namespace engine
