/*
 * Builds the round settings button on the scene's interface and the panel it opens on a separate
 * canvas. A SettingScript on that canvas's root runs both: it is handed the page's options, the
 * buttons and the switch pictures, and every click comes back to it through a handle. The veil and
 * the panel start switched off while the root stays active.
 */
#include "scenes/SettingsPanelPiece.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "scenes/ButtonPiece.h"
#include "scenes/SceneKit.h"
#include "shell/EnableDisableItems.h"
#include "shell/SettingScript.h"

namespace tidy {

namespace {

// The lowest of the popup canvases: the privacy popup (50), the rate-us prompt (60) and the
// grown-ups' gate (80) all draw over the settings.
constexpr int kCanvasOrder = 40;
// The panel is drawn a little smaller than its art, low on the screen, so
// that a banner along the top never covers its title.
constexpr float kPanelScale = 0.86f;

// For decoration only: with raycasting off, a touch on the picture goes to whatever lies under it.
engine::Image& picture(engine::Object& o, const char* sprite) {
    auto& img = o.addComponent<engine::Image>(sprite);
    img.setRaycastTarget(false);
    return img;
}

// A switch row's control: the switch picture is the button's face.
engine::Object& switchControl(engine::Scene& scene, engine::Object& panel, const char* name,
                              float y) {
    // Its x is the same for all rows, so the switches line up in one column. The image keeps its
    // raycasting, unlike those made by picture(), because here it is the part that gets touched.
    engine::Object& o = SceneKit::uiObject(scene, panel, name, {100, y}, {214, 98});
    o.addComponent<engine::Image>("ui_switch_on");
    o.addComponent<engine::Button>().setPressOffset(0);
    return o;
}

// Takes a pointer to a SettingScript method without arguments. The script is looked up through its
// handle at each click, so a click after it is gone does nothing.
template <class Fn>
void onClick(engine::Object& button, engine::Handle<SettingScript> script, Fn fn) {
    button.getComponent<engine::Button>()->onClick.bind([script, fn] {
        if (SettingScript* s = script.get()) (s->*fn)();
    });
}

}  // namespace

SettingsPanelPiece::Parts SettingsPanelPiece::add(engine::Scene& scene, engine::Object& hudParent,
                                                  const Options& options) {
    engine::Object& button =
        ButtonPiece::add(scene, hudParent, "SettingButton", options.buttonPosition,
                         ButtonPiece::Shape::Round, "sky", "ui_icon_settings");

    // The script lives on this root, so the root is never switched off here; only its two children
    // are.
    engine::Object& holder = SceneKit::overlay(scene, "SettingsCanvas", kCanvasOrder, "Settings");
    auto& script = holder.addComponent<SettingScript>();

    // Child 0: the veil that stops touches reaching the scene.
    engine::Object& veil = SceneKit::uiObject(scene, holder, "SettingsVeil", {0, 0}, {1280, 720});
    veil.addComponent<engine::Image>("ui_veil").setColor(engine::Color(1, 1, 1, 0.5f));
    veil.setActive(false);

    // Child 1: the panel, laid out on set_panel's rows.
    engine::Object& panel = SceneKit::uiObject(scene, holder, "SettingPanel", {0, -42}, {570, 648});
    // Children shrink along with the panel. At 0.86 its 648 px height becomes about 557, and with
    // the centre at -42 the top lies near 237, some 123 px below the screen's upper edge.
    panel.transform().setLocalScale(kPanelScale);
    picture(panel, "set_panel");
    panel.setActive(false);
    SceneKit::label(SceneKit::uiObject(scene, panel, "Heading", {20, 287}, {360, 70}), "Settings",
                    44);
    picture(SceneKit::uiObject(scene, panel, "HeadingIcon", {-130, 287}, {76, 76}),
            "ui_icon_settings");

    // The heights of the three rows, 120 px apart, shared by the icons and the switches. Index 0
    // is music, 1 sound and 2 vibration, so the icons must keep that order to stand beside the
    // right switch.
    const float rows[] = {183, 63, -57};
    const char* icons[] = {"ui_icon_music", "ui_icon_sound", "ui_icon_vibration"};
    for (int i = 0; i < 3; ++i) {
        picture(SceneKit::uiObject(scene, panel, std::string("RowIcon") + std::to_string(i),
                                   {-180, rows[i]}, {76, 76}),
                icons[i]);
    }
    engine::Object& music = switchControl(scene, panel, "MusicButton", rows[0]);
    engine::Object& sound = switchControl(scene, panel, "SoundButton", rows[1]);
    engine::Object& vibrate = switchControl(scene, panel, "VibrateButton", rows[2]);
    engine::Object& home = ButtonPiece::add(scene, panel, "HomeButton", {0, -231},
                                            ButtonPiece::Shape::Round, "green", "ui_icon_home");
    // The scale set on it below undoes the panel's: 1 / 0.86 is about 1.163, and 0.86 times that
    // is 1 again. Its position still shrinks with the panel, so it stays at the corner.
    engine::Object& cross =
        ButtonPiece::add(scene, panel, "CrossButton", {260, 269}, ButtonPiece::Shape::RoundSmall,
                         "coral", "ui_icon_cross");
    // The cross keeps its full 96 px on the smaller panel.
    cross.transform().setLocalScale(1.0f / kPanelScale);

    // What differs from page to page comes from the options; the rest of the script's setup is the
    // same wherever the panel is used.
    script.showAds = options.showAds;
    script.isSpriteBased = true;
    script.isMainScene = options.isMainScene;
    script.isMinigameScene = options.isMinigameScene;
    script.playButton = options.playButton;
    script.soundButton = sound;
    script.musicButton = music;
    script.vibrateButton = vibrate;
    script.crossButton = cross;
    script.homeButton = home;
    script.soundOnPlay = engine::AudioClip::named("soundOnPlay");
    // All three pairs are in the same order, on before off. The switches are built showing the on
    // picture, whatever the player's settings are.
    script.soundSprite = {"ui_switch_on", "ui_switch_off"};
    script.musicSprite = {"ui_switch_on", "ui_switch_off"};
    script.vibrateSprite = {"ui_switch_on", "ui_switch_off"};

    const auto handle = script.handleAs<SettingScript>();
    // The settings button and the cross call the same method, which isn't told which of them was
    // pressed.
    onClick(button, handle, &SettingScript::SettingButtonPressed);
    onClick(cross, handle, &SettingScript::SettingButtonPressed);
    onClick(music, handle, &SettingScript::MusicButtonPressed);
    onClick(sound, handle, &SettingScript::SoundButtonPressed);
    onClick(vibrate, handle, &SettingScript::VibrationButtonPressed);
    onClick(home, handle, &SettingScript::HomeButtonPressed);
    // The lock is optional, so null is skipped. Only the button on the scene's interface is
    // listed, not the ones inside the panel.
    if (options.hud) options.hud->buttons.emplace_back(button);
    // The two returned references point to different canvases: the button is under hudParent, the
    // script on the settings root.
    return {button, script};
}

}  // namespace tidy
