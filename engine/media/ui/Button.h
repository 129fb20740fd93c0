#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/PointerHandler.h"

namespace engine {

template <class T>
class FieldTable;

// A pressable UI element. While pressed its face darkens (or swaps to a
// pressed sprite) and sinks a few pixels with its children; a click is a
// press and a release over the same button. A non-interactable button looks
// faded and still blocks the pointer. A button whose face is faded out takes
// no press, whatever its interactable flag says.
class Button : public PointerHandler {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<Button>& t);

    Signal<> onPress;
    Signal<> onRelease;
    Signal<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool pressed() const { return pressed_; }

    // The image that shows the state; the button's own Image when unset.
    Image* targetImage() const;
    void setTargetImage(Image& image) { target_ = Handle<Image>(image); }
    // Swapped in while pressed instead of darkening.
    void setPressedSprite(std::string name) { pressedSprite_ = std::move(name); }
    void setPressOffset(float px) { pressOffset_ = px; }
    void setColors(Color normal, Color pressed, Color disabled);

    // What a tap does: press, release, click (scripts, keyboard).
    void click();

    bool acceptsPointer() const override;
    void pointerDown(Vec2 pos) override;
    void pointerUp(Vec2 pos, bool over) override;
    void pointerCancel() override;

protected:
    void start() override { refreshLook(); }
    void onDisable() override;

private:
    void setPressedLook(bool on);
    void refreshLook();

    Handle<Image> target_;
    bool interactable_ = true;
    bool pressed_ = false;
    std::string pressedSprite_;
    std::string restSprite_;
    float pressOffset_ = 4;
    float appliedOffset_ = 0;
    Color normal_ = Color::white();
    Color pressedColor_{0.82f, 0.82f, 0.82f, 1};
    Color disabled_{0.78f, 0.78f, 0.78f, 0.6f};
};

}  // namespace engine
