/*
 * Builds the rate-us prompt and returns the RateUsScript that runs it. The script sits on the
 * root, which stays active, while only the popup inside it starts switched off. The builder hands
 * the script its veil, its popup and a gate of its own, and both buttons call back into it through
 * a handle.
 */
#include "scenes/RateUsPiece.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "scenes/ButtonPiece.h"
#include "scenes/ParentalGatePiece.h"
#include "scenes/SceneKit.h"
#include "shell/ParentalGate.h"
#include "shell/RateUsScript.h"

namespace tidy {

namespace {

// Below the gate's 80, so that the gate opened from this prompt shows over it.
constexpr int kCanvasOrder = 60;

}  // namespace

RateUsScript& RateUsPiece::add(engine::Scene& scene, bool isCounterBased) {
    engine::Object& root = SceneKit::overlay(scene, "RateUsCanvas", kCanvasOrder, "RateUs");
    auto& script = root.addComponent<RateUsScript>();
    script.isCounterBased = isCounterBased;

    engine::Object& veilObject =
        SceneKit::uiObject(scene, root, "BlackTexture", {0, 0}, {1280, 720});
    // Fully clear and open to touches at first. The root is active from the start, so a veil that
    // took touches would block the scene while no prompt is showing.
    auto& veil = veilObject.addComponent<engine::Image>("ui_veil");
    veil.setColor(engine::Color(1, 1, 1, 0));
    veil.setRaycastTarget(false);
    script.blackTexture = veil;

    engine::Object& popUp = SceneKit::uiObject(scene, root, "RateUsPopUp", {0, 0}, {670, 468});
    popUp.addComponent<engine::Image>("rate_popup");
    SceneKit::label(SceneKit::uiObject(scene, popUp, "Heading", {0, 197}, {420, 70}), "Rate us!",
                    44);
    SceneKit::label(SceneKit::uiObject(scene, popUp, "Question", {0, -41}, {560, 60}),
                    "Do you like Tidy Trip?", 36);
    engine::Object& rate =
        ButtonPiece::add(scene, popUp, "RateButton", {-165, -141}, ButtonPiece::Shape::Pill,
                         "green", "ui_icon_star", "Rate");
    engine::Object& later =
        ButtonPiece::add(scene, popUp, "LaterButton", {165, -141}, ButtonPiece::Shape::Pill, "sky",
                         "ui_icon_later", "Later");
    // Only the popup is switched off, not the root, since the root carries the script.
    popUp.setActive(false);
    script.rateUsPopUp = popUp;

    const auto self = script.handleAs<RateUsScript>();
    rate.getComponent<engine::Button>()->onClick.bind([self] {
        if (RateUsScript* s = self.get()) s->RateUsButton();
    });
    later.getComponent<engine::Button>()->onClick.bind([self] {
        if (RateUsScript* s = self.get()) s->WillRateUsLaterButton();
    });
    // The gate gets a canvas of its own and comes back closed, so adding this piece to a scene
    // adds a gate as well. A scene that has this piece can reach the gate through the script.
    script.parentalGate = ParentalGatePiece::add(scene);
    return script;
}

}  // namespace tidy
