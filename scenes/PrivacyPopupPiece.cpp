/*
 * Builds the privacy popup, a veil with a panel, the policy words and an OK button, on a canvas of
 * its own. The popup has no script: the AdsScript passed in gets the root to show or hide, and the
 * OK click goes back to that same script.
 */
#include "scenes/PrivacyPopupPiece.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "scenes/ButtonPiece.h"
#include "scenes/SceneKit.h"
#include "services/consent/AdsScript.h"

namespace tidy {

namespace {

// Above the settings panel (40) but below the rate-us prompt (60) and the grown-ups' gate (80).
constexpr int kCanvasOrder = 50;

constexpr const char* kPolicy =
    "Tidy Trip keeps no names, photos or places, and its adverts are never made for you. "
    "Links out of the game ask a grown-up first.";

}  // namespace

engine::Object& PrivacyPopupPiece::add(engine::Scene& scene, AdsScript& ads) {
    engine::Object& root =
        SceneKit::overlay(scene, "PrivacyCanvas", kCanvasOrder, "PersonalizeObjectPopUp");

    // Made before the panel, so it dims the scene but not the popup.
    engine::Object& veil = SceneKit::uiObject(scene, root, "PrivacyVeil", {0, 0}, {1280, 720});
    veil.addComponent<engine::Image>("ui_veil").setColor(engine::Color(1, 1, 1, 0.5f));

    engine::Object& panel = SceneKit::uiObject(scene, root, "PrivacyPanel", {0, 0}, {730, 548});
    panel.addComponent<engine::Image>("pp_popup");
    SceneKit::label(SceneKit::uiObject(scene, panel, "Heading", {0, 237}, {460, 70}), "Privacy",
                    44);
    engine::Object& text = SceneKit::uiObject(scene, panel, "PolicyText", {0, -47}, {570, 150});
    SceneKit::label(text, kPolicy, 27);

    engine::Object& ok = ButtonPiece::add(scene, panel, "OkButton", {0, -197},
                                          ButtonPiece::Shape::Pill, "green", "ui_icon_tick", "OK");
    // The script belongs to the caller and may go before the button does, so the click holds a
    // handle and does nothing once it is null.
    const auto self = ads.handleAs<AdsScript>();
    ok.getComponent<engine::Button>()->onClick.bind([self] {
        if (AdsScript* a = self.get()) a->PrivacyPolicyPopUpButtonPressed();
    });
    root.setActive(false);
    // The script is given the root, not the panel, so the veil goes on and off together with the
    // popup.
    ads.personalizeObjectPopUp = root;
    return root;
}

}  // namespace tidy
