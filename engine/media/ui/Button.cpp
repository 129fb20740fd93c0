/*
 * Turns pointer calls into press, release and click signals and shows the state on a face image.
 * pointerDown starts a press; pointerUp, pointerCancel and onDisable each end it, and only
 * pointerUp can go on to a click. setPressedLook moves the children and swaps or shifts the face,
 * then leaves the tint to refreshLook, which the setters for colour and interactability also call.
 */
#include "engine/media/ui/Button.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Object.h"

namespace engine {

Image* Button::targetImage() const {
    if (Image* i = target_.get()) return i;
    return object().getComponent<Image>();
}

// A button with no face image at all still takes presses; only a face that exists and is faded out
// refuses them.
bool Button::acceptsPointer() const {
    const Image* face = targetImage();
    return interactable_ && (!face || face->visible());
}

void Button::setColors(Color normal, Color pressed, Color disabled) {
    normal_ = normal;
    pressedColor_ = pressed;
    disabled_ = disabled;
    refreshLook();
}

void Button::setInteractable(bool on) {
    // A press under way ends here with onRelease but no onClick, so the pressed look does not
    // linger until the finger lifts.
    if (!on && pressed_) pointerCancel();
    interactable_ = on;
    refreshLook();
}

void Button::refreshLook() {
    Image* img = targetImage();
    if (!img) return;
    if (!interactable_) {
        // The disabled tint wins over the pressed one. With a pressed sprite set, a press keeps
        // the normal tint, since the swapped picture shows the state.
        img->setStateTint(disabled_);
    } else if (pressed_ && pressedSprite_.empty()) {
        img->setStateTint(pressedColor_);
    } else {
        img->setStateTint(normal_);
    }
}

void Button::setPressedLook(bool on) {
    Image* img = targetImage();
    const float offset = on ? pressOffset_ : 0.0f;
    // Only the difference to what is already applied is moved, so a repeated call shifts nothing.
    // With an offset of 4, a child at y 20 goes to 16 on press; on release delta is -4 and it
    // returns to 20, even if pressOffset_ changed in between.
    const float delta = offset - appliedOffset_;
    if (delta != 0) {
        for (Object* child : object().children()) {
            Vec3 p = child->transform().localPosition();
            p.y -= delta;
            child->transform().setLocalPosition(p);
        }
        appliedOffset_ = offset;
    }
    if (img) {
        if (!pressedSprite_.empty()) {
            if (on) {
                // The name must be read before the swap, as afterwards the image reports the
                // pressed sprite.
                restSprite_ = img->sprite().name();
                img->setSprite(pressedSprite_);
            } else if (!restSprite_.empty()) {
                img->setSprite(restSprite_);
            }
        } else {
            img->setDrawOffset({0, -offset});
        }
    }
    refreshLook();
}

void Button::pointerDown(Vec2) {
    if (!interactable_ || pressed_) return;
    pressed_ = true;
    setPressedLook(true);
    onPress.emit();
}

void Button::pointerUp(Vec2, bool over) {
    if (!pressed_) return;
    // The flag is cleared before any signal goes out, so a listener that disables the button in
    // onRelease does not trigger a second release. interactable_ is read after onRelease, so that
    // same listener also stops the click.
    pressed_ = false;
    setPressedLook(false);
    onRelease.emit();
    if (over && interactable_) onClick.emit();
}

void Button::pointerCancel() {
    if (!pressed_) return;
    pressed_ = false;
    setPressedLook(false);
    onRelease.emit();
}

void Button::click() {
    if (!acceptsPointer() || !isActiveAndEnabled()) return;
    pointerDown({});
    pointerUp({}, true);
}

void Button::onDisable() {
    // Restores the look without emitting onRelease or onClick.
    if (pressed_) {
        pressed_ = false;
        setPressedLook(false);
    }
}

void Button::declareFields(FieldTable<Button>& t) {
    t.field("interactable", &Button::setInteractable);
    // The face's tint when normal, pressed and not interactable.
    t.custom<Color>("normalColor",
                    [](Button& b, Color c) { b.setColors(c, b.pressedColor_, b.disabled_); });
    t.custom<Color>("pressedColor",
                    [](Button& b, Color c) { b.setColors(b.normal_, c, b.disabled_); });
    t.custom<Color>("disabledColor",
                    [](Button& b, Color c) { b.setColors(b.normal_, b.pressedColor_, c); });
    t.sprite("pressedSprite", &Button::setPressedSprite)
        .field("pressOffset", &Button::setPressOffset);
    t.custom<Handle<Image>>("targetImage", [](Button& b, Handle<Image> i) {
        // An empty handle leaves the current target in place.
        if (i) b.setTargetImage(*i);
    });
    t.event("onPress", &Button::onPress)
        .event("onRelease", &Button::onRelease)
        .event("onClick", &Button::onClick);
    t.method("click", &Button::click);
}

}  // namespace engine
