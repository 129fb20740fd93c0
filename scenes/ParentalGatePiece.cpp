/*
 * Builds the grown-ups' gate as a popup on a canvas of its own and returns the ParentalGate
 * component that runs it. The component sits on the popup's root and is handed the texts and
 * buttons it works with as they are made. Clicks reach it through a handle, and what it has to
 * show goes into the question and answer texts. The root is switched off last, so the caller
 * receives a finished but closed popup.
 */
#include "scenes/ParentalGatePiece.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "scenes/ButtonPiece.h"
#include "scenes/SceneKit.h"
#include "shell/ParentalGate.h"

namespace tidy {

namespace {

// Higher than the orders of the rate-us prompt (60), the privacy popup (50) and the settings panel
// (40), so the gate draws over them.
constexpr int kCanvasOrder = 80;

// Sliced drawing stretches the middle of the art and keeps its borders at their own size, so this
// is for sprites that have borders set in add. With raycasting off, the picture never takes a
// touch meant for a key.
engine::Image& sliced(engine::Object& o, const char* sprite) {
    auto& img = o.addComponent<engine::Image>(sprite);
    img.setDrawMode(engine::DrawMode::Sliced);
    img.setRaycastTarget(false);
    return img;
}

}  // namespace

ParentalGate& ParentalGatePiece::add(engine::Scene& scene) {
    // These are the three sprites that sliced() draws below, by the same names. Art newly drawn
    // that way needs its borders set here too.
    engine::Sprite("ui_panel").setBorders(47, 47, 47, 55);
    engine::Sprite("ui_header_lilac").setBorders(31, 31, 31, 37);
    engine::Sprite("load_caption_plate").setBorders(42, 42, 42, 48);

    engine::Object& root =
        SceneKit::overlay(scene, "ParentalGateCanvas", kCanvasOrder, "ParentalGate");
    auto& gate = root.addComponent<ParentalGate>();

    // Made before the panel so that it lies beneath it. Its raycasting is not turned off as it is
    // for the pictures, because the veil has to hold touches back from the scene.
    engine::Object& veil = SceneKit::uiObject(scene, root, "GateVeil", {0, 0}, {1280, 720});
    veil.addComponent<engine::Image>("ui_veil").setColor(engine::Color(1, 1, 1, 0.6f));

    // A wide panel, low enough that a banner at the top never hides its
    // title: the question across the top, the number keys on the left, the
    // typed answer and the tick on the right.
    engine::Object& panel = SceneKit::uiObject(scene, root, "GatePopUp", {0, -40}, {1000, 440});
    sliced(panel, "ui_panel");
    // Centred on the panel's top edge (half of 440 is 220). With the panel 40 px below the centre,
    // the band's middle is at 180 and its top at 220, which leaves 140 px of the 720 px screen
    // free above it.
    engine::Object& band = SceneKit::uiObject(scene, panel, "Heading", {0, 220}, {440, 80});
    sliced(band, "ui_header_lilac");
    engine::Object& icon = SceneKit::uiObject(scene, band, "HeadingIcon", {-160, 2}, {76, 76});
    icon.addComponent<engine::Image>("ui_icon_question").setRaycastTarget(false);
    SceneKit::label(SceneKit::uiObject(scene, band, "HeadingText", {40, 2}, {320, 70}),
                    "For grown-ups", 38);

    gate.questionText = SceneKit::label(
        SceneKit::uiObject(scene, panel, "QuestionText", {0, 140}, {900, 64}), "", 38);
    engine::Object& plate = SceneKit::uiObject(scene, panel, "AnswerPlate", {340, 25}, {220, 96});
    sliced(plate, "load_caption_plate");
    gate.answerText = SceneKit::label(
        SceneKit::uiObject(scene, plate, "AnswerText", {0, 4}, {200, 80}), "_ _", 56);

    // Two rows of five keys, 130 px apart, so neighbouring keys (and the
    // tick beside them) keep 24 px or more between their faces.
    const auto self = gate.handleAs<ParentalGate>();
    // Sized before the loop because the keys are made in the order 1 to 9, then 0, while the list
    // is indexed by digit.
    gate.digitButtons.resize(10);
    for (int k = 0; k < 10; ++k) {
        // The first key (k = 0) is 1, the ninth is 9 and the last wraps round to 0, so the rows
        // read 1 to 5 and 6 to 0.
        const int digit = (k + 1) % 10;
        // Columns run from -390 to 130. For k = 7, digit 8, the column is 2, so x is -130 and y is
        // -105.
        const float x = -390.0f + static_cast<float>(k % 5) * 130.0f;
        const float y = k < 5 ? 25.0f : -105.0f;
        engine::Object& key = ButtonPiece::add(scene, panel, "Digit" + std::to_string(digit),
                                               {x, y}, ButtonPiece::Shape::RoundSmall, "sky", "");
        engine::Object& text = SceneKit::uiObject(scene, key, "Number", {0, 4}, {90, 80});
        SceneKit::label(text, std::to_string(digit), 54);
        auto& button = *key.getComponent<engine::Button>();
        // The digit is captured by value, one for each key. The handle gives null once the gate is
        // gone, and the press then does nothing.
        button.onClick.bind([self, digit] {
            if (ParentalGate* g = self.get()) g->DigitPressed(digit);
        });
        gate.digitButtons[static_cast<std::size_t>(digit)] = button;
    }
    engine::Object& ok = ButtonPiece::add(scene, panel, "OkButton", {340, -105},
                                          ButtonPiece::Shape::Pill, "green", "ui_icon_tick", "OK");
    gate.okButton = *ok.getComponent<engine::Button>();
    gate.okButton->onClick.bind([self] {
        if (ParentalGate* g = self.get()) g->OkPressed();
    });
    engine::Object& cross =
        ButtonPiece::add(scene, panel, "CloseButton", {470, 200}, ButtonPiece::Shape::RoundSmall,
                         "coral", "ui_icon_cross");
    gate.closeButton = *cross.getComponent<engine::Button>();
    gate.closeButton->onClick.bind([self] {
        if (ParentalGate* g = self.get()) g->Cancel();
    });

    // Closed only after everything is wired. The returned reference is to the component on this
    // inactive root.
    root.setActive(false);
    return gate;
}

}  // namespace tidy
