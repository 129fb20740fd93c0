#include "scenes/MainMenuScene.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/AnimationClip.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "scenes/ButtonPiece.h"
#include "scenes/ExitPopupPiece.h"
#include "scenes/ParentalGatePiece.h"
#include "scenes/PrivacyPopupPiece.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPanelPiece.h"
#include "services/MobAdsNetwork.h"
#include "services/consent/AdsScript.h"
#include "shell/ExitPopUp.h"
#include "shell/GameManager.h"
#include "shell/MainMenuScript.h"
#include "shell/ParentalGate.h"
#include "shell/SettingScript.h"
#include "shell/TitleClipPiece.h"

namespace tidy {

namespace {

using engine::Handle;
using engine::Object;
using engine::Vec2;

// Full-screen UI art shown as a world sprite that fills the 5.12 camera.
constexpr float kBackdropScale = 1820.0f / 1280.0f;
// The sliding buttons wait this far from where they come to rest.
constexpr float kSlide = 330;

struct Letter {
    const char* sprite;
    Vec2 at;  // world units from the ribbon's centre, y up
};
constexpr Letter kLetters[] = {
    {"menu_title_0_t_cap", {-3.37f, 0.13f}}, {"menu_title_1_i", {-2.50f, 0.13f}},
    {"menu_title_2_d", {-1.73f, 0.13f}},     {"menu_title_3_y", {-0.65f, -0.44f}},
    {"menu_title_4_t_cap", {0.99f, 0.13f}},  {"menu_title_5_r", {2.08f, -0.14f}},
    {"menu_title_6_i", {2.73f, 0.13f}},      {"menu_title_7_p", {3.48f, -0.48f}},
};

engine::SpriteRenderer& sprite(Object& o, const char* name, int order) {
    auto& r = o.addComponent<engine::SpriteRenderer>(name);
    r.setSortingOrder(order);
    return r;
}

void onClick(Object& button, std::function<void()> fn) {
    button.getComponent<engine::Button>()->onClick.bind(std::move(fn));
}

// The menu's buttons wait for the intro, untouchable. Only the intro and the
// way out switch them off, while they move or fade, so they keep their
// colours meanwhile.
void waitForIntro(Object& b) {
    auto& button = *b.getComponent<engine::Button>();
    button.setColors(engine::Color::white(), engine::Color(0.82f, 0.82f, 0.82f, 1),
                     engine::Color::white());
    button.setInteractable(false);
}

Object& menuButton(engine::Scene& scene, Object& ui, const char* name, Vec2 at,
                   ButtonPiece::Shape shape, const char* colour, const char* icon) {
    Object& b = ButtonPiece::add(scene, ui, name, at, shape, colour, icon);
    waitForIntro(b);
    return b;
}

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    kit.camera.getComponent<engine::Camera>()->setOrthographicSize(4.3f);
    scene.create("MobAdsNetwork").addComponent<MobAdsNetwork>();

    Object& backdrop = scene.create("Background");
    sprite(backdrop, "menu_bg", -10);
    backdrop.transform().setLocalScale(kBackdropScale);

    // The girl drops in from above; her sprite hangs below the object so
    // that the object's height is where her middle is.
    Object& character = scene.create("Character");
    character.transform().setPosition({-3.3f, 7.5f, 0});
    Object& girl = scene.create("visual", &character);
    girl.transform().setLocalPosition({0, -1.7f, 0});
    girl.transform().setLocalScale(0.56f);
    sprite(girl, "story_girl_idle", 2).setPivot({0.5f, 0});
    auto& animator = character.addComponent<engine::Animator>();
    animator.addState("Idle", engine::AnimationClip::bob(0.05f, 1.1f));
    animator.setEnabled(false);

    // The title: child 0 is the ribbon with its letters, uncovered from the
    // left; child 1 the suitcase that peeks over it at the end.
    Object& title = scene.create("Title");
    title.transform().setPosition({0, 8.0f, 0});
    title.transform().setLocalScale(0.8f);
    Object& ribbon = scene.create("Ribbon", &title);
    ribbon.transform().setLocalPosition({0, -0.75f, 0});
    sprite(ribbon, "menu_title_ribbon", 5);
    std::vector<Handle<Object>> letters;
    for (std::size_t i = 0; i < std::size(kLetters); ++i) {
        Object& l = scene.create("TextObject" + std::to_string(i), &ribbon);
        l.transform().setLocalPosition({kLetters[i].at.x, kLetters[i].at.y, 0});
        sprite(l, kLetters[i].sprite, 6);
        letters.emplace_back(l);
    }
    Object& suitcase = scene.create("Suitcase", &title);
    suitcase.transform().setLocalPosition({2.9f, -0.65f, 0});
    auto& suitcaseSprite = sprite(suitcase, "menu_title_suitcase", 4);
    auto& clip = TitleClipPiece::add(ribbon, {10.4f, 3.4f}, 1.0f);
    clip.addClipped(suitcaseSprite);

    Object& music = scene.create("BGMusic");
    auto& musicSource = music.addComponent<engine::AudioSource>();
    musicSource.setClip(engine::AudioClip::named("menuMusic"));
    musicSource.setLoop(true);
    musicSource.setVolume(0.6f);
    musicSource.setPlayOnAwake(true);

    Object& ui = kit.canvas;
    Object& play = menuButton(scene, ui, "PlayButton", {0, -520}, ButtonPiece::Shape::RoundBig,
                              "yellow", "ui_icon_play");
    Object& moreGames = menuButton(scene, ui, "MoreGamesButton", {545 + kSlide, -275},
                                   ButtonPiece::Shape::Round, "sky", "ui_icon_more_games");
    Object& exitButton = menuButton(scene, ui, "ExitButton", {-545 - kSlide, 275},
                                    ButtonPiece::Shape::Round, "coral", "ui_icon_exit");
    Object& rateUs = menuButton(scene, ui, "RateUsButton", {-545, -275}, ButtonPiece::Shape::Round,
                                "yellow", "ui_icon_star");
    Object& pp = menuButton(scene, ui, "PpButton", {-395, -275}, ButtonPiece::Shape::Round, "green",
                            "ui_icon_privacy");
    rateUs.getComponent<engine::Image>()->setAlpha(0);
    pp.getComponent<engine::Image>()->setAlpha(0);

    SettingsPanelPiece::Options settingsOptions;
    settingsOptions.buttonPosition = {545 + kSlide, 275};
    settingsOptions.showAds = false;
    settingsOptions.isMainScene = true;
    settingsOptions.isMinigameScene = false;
    settingsOptions.playButton = play;
    Object& settingButton = SettingsPanelPiece::add(scene, ui, settingsOptions).button;
    waitForIntro(settingButton);

    Object& sparkles = scene.create("PlayButtonPS");
    sparkles.transform().setPosition({0, -1.7f, 0});
    auto& ps =
        sparkles.addComponent<engine::ParticleSystem>(engine::ParticleSystem::Preset::Sparkle);
    // A few big twinkles drifting up around the rim: enough to say "press
    // me", never so many that the button is hidden.
    ps.settings().loop = true;
    ps.settings().count = 8;
    ps.settings().sizeMin = 0.32f;
    ps.settings().sizeMax = 0.5f;
    ps.settings().speedMin = 0.2f;
    ps.settings().speedMax = 0.5f;
    ps.settings().direction = 90;
    ps.settings().spread = 60;
    ps.settings().lifetimeMin = 0.9f;
    ps.settings().lifetimeMax = 1.4f;
    ps.settings().emitRadius = 2.0f;
    ps.settings().colors = {engine::Color::hex(0xFFD23F), engine::Color::hex(0xFFF6E3),
                            engine::Color::hex(0xFF9EC4)};
    ps.setSortingOrder(8);

    const std::vector<Handle<Object>> menuButtons = {play,       moreGames, settingButton,
                                                     exitButton, rateUs,    pp};
    ExitPopUp& exitPopUp = ExitPopupPiece::add(scene, menuButtons);
    exitPopUp.backKeyButton = exitButton;

    auto& menu = kit.gameManager.object().addComponent<MainMenuScript>();
    menu.character = character;
    menu.title = title;
    menu.textObject = letters;
    menu.playButton = play;
    menu.bgMusicInstance = music;
    menu.exit = exitPopUp.object();
    menu.ppButton = pp;
    menu.rateUsButton = rateUs;
    menu.settingButton = settingButton;
    menu.exitButton = exitButton;
    menu.moreGamesButton = moreGames;
    menu.titleClipSound = engine::AudioClip::named("titleClipSound");
    menu.titleClipPopSound = engine::AudioClip::named("titleClipPopSound");
    menu.playClipSound = engine::AudioClip::named("playClipSound");
    menu.playButtonPS = ps;
    menu.parentalGate = ParentalGatePiece::add(scene);

    auto& ads = scene.create("AdsScript").addComponent<AdsScript>();
    ads.UIButtons = menuButtons;
    ads.exitPopUp = exitPopUp.object();
    PrivacyPopupPiece::add(scene, ads);

    const Handle<MainMenuScript> m = menu;
    const Handle<ExitPopUp> e = exitPopUp;
    const Handle<AdsScript> a = ads;
    onClick(play, [m] {
        if (auto* s = m.get()) s->OnClickPlayButton();
    });
    onClick(rateUs, [m] {
        if (auto* s = m.get()) s->OnClickRateUs();
    });
    onClick(moreGames, [m] {
        if (auto* s = m.get()) s->MoreGamesButtonPressed();
    });
    onClick(exitButton, [e] {
        if (auto* s = e.get()) s->ExitButtonPressed();
    });
    onClick(pp, [a] {
        if (auto* s = a.get()) s->PrivacyPolicyButtonPressed();
    });
}

}  // namespace

void registerMainMenuScene(engine::SceneRegistry& registry) {
    registry.add("1. Main Menu Scene", build);
}

}  // namespace tidy
