/*
 * Builds the quit question on an overlay canvas of its own and connects it to the ExitPopUp
 * component on the root. The veil and the panel are made first and closed, then handed to the
 * component with the list of buttons to hide and the click sound. Taps on Yes and No go through a
 * handle to the component's YesButton and NoButton.
 */
#include "scenes/ExitPopupPiece.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "scenes/ButtonPiece.h"
#include "scenes/SceneKit.h"
#include "shell/ExitPopUp.h"

namespace tidy {

namespace {

constexpr int kCanvasOrder = 30;

}  // namespace

ExitPopUp& ExitPopupPiece::add(engine::Scene& scene,
                               std::vector<engine::Handle<engine::Object>> buttonsToHide) {
    engine::Object& root = SceneKit::overlay(scene, "ExitCanvas", kCanvasOrder, "Exit");
    auto& popup = root.addComponent<ExitPopUp>();

    // Made before the panel so that it lies behind it and darkens the menu but not the question.
    engine::Object& veil = SceneKit::uiObject(scene, root, "BlackTexture", {0, 0}, {1280, 720});
    veil.addComponent<engine::Image>("ui_veil").setColor(engine::Color(1, 1, 1, 0.5f));
    veil.setActive(false);

    engine::Object& panel = SceneKit::uiObject(scene, root, "ExitPopBg", {0, 0}, {650, 428});
    panel.addComponent<engine::Image>("menu_popup_exit");
    SceneKit::label(SceneKit::uiObject(scene, panel, "Heading", {0, 177}, {460, 70}),
                    "Leave the game?", 42);
    // Leaving is the stop-coloured answer with the exit button's own door;
    // staying is the green one with the play arrow, so colour and icon say
    // the same thing to a child who cannot read the words.
    engine::Object& yes =
        ButtonPiece::add(scene, panel, "YesButton", {-160, -121}, ButtonPiece::Shape::Pill, "coral",
                         "ui_icon_exit", "Yes");
    engine::Object& no = ButtonPiece::add(scene, panel, "NoButton", {160, -121},
                                          ButtonPiece::Shape::Pill, "green", "ui_icon_play", "No");
    // The veil and the panel are closed one by one, while the root that carries the component and
    // the audio source is left active.
    panel.setActive(false);

    popup.ExitPopBg = panel;
    popup.blackTexture = veil;
    popup.arrayOfButtonsToHide = std::move(buttonsToHide);
    // On the root rather than the panel, so the source is not switched off along with the panel.
    popup.buttonAudioSource = root.addComponent<engine::AudioSource>();
    popup.buttonClickSound = engine::AudioClip::named("buttonClick");
    // The buttons hold a handle instead of a reference, so a tap that comes after the popup is
    // gone finds nothing and does nothing.
    const auto self = popup.handleAs<ExitPopUp>();
    yes.getComponent<engine::Button>()->onClick.bind([self] {
        if (ExitPopUp* p = self.get()) p->YesButton();
    });
    no.getComponent<engine::Button>()->onClick.bind([self] {
        if (ExitPopUp* p = self.get()) p->NoButton();
    });
    return popup;
}

}  // namespace tidy
