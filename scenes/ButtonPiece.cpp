/*
 * Assembles a button from a face image, a press behaviour and up to two children, an icon and a
 * word. The shape decides both the sprite name and the size, through two switches that have to
 * cover the same shapes. Once built, the component copies the face's alpha to the children in each
 * late update, so fading the face is enough to fade the whole button.
 */
#include "scenes/ButtonPiece.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"

namespace tidy {

namespace {

constexpr engine::Color kPlum = engine::Color::hex(0x4A2C40);

// Gives the start of the sprite name, to which add joins the colour: RoundSmall with "sky" becomes
// "ui_btn_round_sm_sky", and its pressed twin "ui_btn_round_sm_sky_pressed".
const char* prefix(ButtonPiece::Shape shape) {
    switch (shape) {
        case ButtonPiece::Shape::Round:
            return "ui_btn_round_";
        case ButtonPiece::Shape::RoundSmall:
            return "ui_btn_round_sm_";
        case ButtonPiece::Shape::RoundBig:
            return "ui_btn_round_big_";
        case ButtonPiece::Shape::Pill:
            return "ui_btn_pill_";
    }
    // Reached only by a value outside the enum; size falls back to Round's measures in the same
    // way.
    return "ui_btn_round_";
}

}  // namespace

engine::Vec2 ButtonPiece::size(Shape shape) {
    switch (shape) {
        case Shape::Round:
            return {130, 138};
        case Shape::RoundSmall:
            return {106, 114};
        case Shape::RoundBig:
            return {190, 198};
        case Shape::Pill:
            return {270, 118};
    }
    return {130, 138};
}

engine::Object& ButtonPiece::add(engine::Scene& scene, engine::Object& parent, std::string name,
                                 engine::Vec2 position, Shape shape, const std::string& colour,
                                 const std::string& icon, const std::string& word) {
    engine::Object& o = scene.create(std::move(name), &parent);
    o.transform().setLocalPosition({position.x, position.y, 0});
    o.addComponent<engine::UIRect>(size(shape));
    const std::string base = prefix(shape) + colour;
    o.addComponent<engine::Image>(base);
    auto& button = o.addComponent<engine::Button>();
    button.setPressedSprite(base + "_pressed");
    // The pressed twin lowers the face by 6 px; the icon goes down with it.
    button.setPressOffset(6);
    o.addComponent<ButtonPiece>();

    // The face centre sits 4 px above the artboard centre.
    const bool withWord = !word.empty();
    // An icon alone is centred. Beside a word on a Pill it sits at -270 / 2 + 75 = -60, and being
    // 76 wide covers -98 to -22.
    const float iconX = withWord ? -size(shape).x / 2 + 75 : 0;
    if (!icon.empty()) {
        engine::Object& i = scene.create("Icon", &o);
        i.transform().setLocalPosition({iconX, 4, 0});
        i.addComponent<engine::UIRect>(engine::Vec2{76, 76});
        i.addComponent<engine::Image>(icon).setRaycastTarget(false);
    }
    if (withWord) {
        engine::Object& w = scene.create("Word", &o);
        // The word fills what is left, less 20 px at the right end. On a Pill with an icon it runs
        // from -20 to 115, so it is 135 wide and centred at 47.5; without an icon it starts at
        // -115 and is 230 wide.
        const float left = icon.empty() ? -size(shape).x / 2 + 20 : iconX + 40;
        const float right = size(shape).x / 2 - 20;
        w.transform().setLocalPosition({(left + right) / 2, 4, 0});
        w.addComponent<engine::UIRect>(engine::Vec2{right - left, 70});
        auto& t = w.addComponent<engine::Text>(word, 38);
        t.setColor(kPlum);
        // Neither the word nor the icon takes touches, which leaves them to the face that carries
        // the Button.
        t.setRaycastTarget(false);
    }
    return o;
}

void ButtonPiece::lateUpdate() {
    auto* face = object().getComponent<engine::Image>();
    // Without a face there is no alpha to follow, and the children keep theirs.
    if (!face) return;
    const float alpha = face->color().a;
    // Reaches direct children only, and overwrites any alpha set on them separately; to fade an
    // icon, fade the face.
    for (engine::Object* child : object().children()) {
        for (const auto& c : child->components()) {
            if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) g->setAlpha(alpha);
        }
    }
}

}  // namespace tidy
