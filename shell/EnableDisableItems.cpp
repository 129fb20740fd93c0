/*
 * Locks and unlocks a scene's heads-up items. The lock notes by list position which items were
 * already off, then switches the items off; the unlock uses those notes to decide what to leave
 * alone and then empties them. Because the notes are positions, the order of both lists must not
 * change between lock and unlock.
 */
#include "shell/EnableDisableItems.h"
#include "engine/scenefile/FieldTable.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/media/input/Input.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"

namespace tidy {

namespace {

bool contains(const std::vector<std::int32_t>& list, std::int32_t i) {
    return std::find(list.begin(), list.end(), i) != list.end();
}

// The image that shows the button: the button's own target, else one on
// the object.
engine::Image* faceOf(engine::Object& o, engine::Button* button) {
    if (button && button->targetImage()) return button->targetImage();
    return o.getComponent<engine::Image>();
}

}  // namespace

void EnableDisableItems::start() {
    instance = handleAs<EnableDisableItems>();
    // Multi-touch is only ever switched off here; with the flag false the engine's current setting
    // stays.
    if (disableMutliTouch) engine::Input::setMultiTouchEnabled(false);
}

void EnableDisableItems::DisableInteractiveItems() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Object* o = buttons[i].get();
        if (!o) continue;  // a missing entry leaves its step undone
        auto* button = o->getComponent<engine::Button>();
        const auto index = static_cast<std::int32_t>(i);
        // The old state has to be read before the next line clears it, or the unlock could not
        // tell which buttons were off.
        if (!button || !button->interactable()) buttonsWhichAreFalse.push_back(index);
        if (button) button->setInteractable(false);
        // Invisible but still active, so that its layout and animations go on.
        if (auto* image = faceOf(*o, button)) image->setColor(engine::Color(1, 1, 1, 0));
    }
    for (std::size_t k = 0; k < uiImages.size(); ++k) {
        engine::Object* o = uiImages[k].get();
        if (!o) continue;
        // Looks at the image's own switch, not its parents', since that is the switch changed
        // below.
        if (!o->activeSelf()) uiImagesWhichAreFalse.push_back(static_cast<std::int32_t>(k));
        o->setActive(false);
    }
}

void EnableDisableItems::EnableInteractiveItems() {
    // Taken once before the loop; an empty list means that no button was noted as off, or that no
    // lock came first.
    const bool remembered = !buttonsWhichAreFalse.empty();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Object* o = buttons[i].get();
        if (!o) continue;
        // With 2 on the list, buttons 0 and 1 become pressable again while button 2 stays as the
        // lock left it.
        if (remembered && contains(buttonsWhichAreFalse, static_cast<std::int32_t>(i))) continue;
        auto* button = o->getComponent<engine::Button>();
        if (button) button->setInteractable(true);
        if (auto* image = faceOf(*o, button)) image->setColor(engine::Color::white());
        // This button is also activated, but only when no button was noted as off.
        if (!remembered && o->name() == "RewardedVideoButton") o->setActive(true);
    }
    const bool imagesRemembered = !uiImagesWhichAreFalse.empty();
    for (std::size_t k = 0; k < uiImages.size(); ++k) {
        engine::Object* o = uiImages[k].get();
        if (!o) continue;
        if (imagesRemembered && contains(uiImagesWhichAreFalse, static_cast<std::int32_t>(k))) {
            continue;
        }
        o->setActive(true);
    }
    // Emptied so that the next lock starts from fresh notes and old positions do not hold items
    // back.
    buttonsWhichAreFalse.clear();
    uiImagesWhichAreFalse.clear();
}

void EnableDisableItems::declareFields(engine::FieldTable<EnableDisableItems>& t) {
    t.field("buttons", &EnableDisableItems::buttons)
        .field("uiImages", &EnableDisableItems::uiImages);
}

}  // namespace tidy
