/*
 * Runs the main menu from its opening animation to the scene that follows. start() swaps in this
 * visit's music and launches Intro, a routine that awaits titleReveal, popLetters and
 * buttonsArrive in turn. The buttons then call the public handlers, and Play and more games both
 * hand over to FadeOutAndLoad. The routines outlive a press, so the handlers and buttonsArrive
 * share leaving_: the first press sets it, and later presses and the remaining intro steps test
 * it.
 */
#include "shell/MainMenuScript.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/render/ParticleSystem.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/platform/Platform.h"
#include "engine/store/Prefs.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/FadeOutAndLoad.h"
#include "shell/GameManager.h"
#include "shell/ParentalGate.h"
#include "shell/ParentalGateStoreLink.h"
#include "shell/SceneTable.h"
#include "shell/SoundManager.h"
#include "shell/TitleClipPiece.h"

namespace tidy {

namespace {

using engine::Handle;
using engine::Object;

// Reads as 0 until start() has reported the first play and stored 1, so the event goes out once
// and later visits skip it.
constexpr const char* kFirstRunKey = "Analytics";
constexpr float kSlide = 330;

// An empty handle or an object without a Button is passed over, so callers need not check the
// scene's optional parts.
void setInteractable(const Handle<Object>& o, bool on) {
    if (Object* obj = o.get()) {
        if (auto* b = obj->getComponent<engine::Button>()) b->setInteractable(on);
    }
}

// Hands back a default tween when the object or its image is missing, so callers use the result
// without a test of their own.
engine::Tween fadeImage(const Handle<Object>& o, float alpha, float duration) {
    if (Object* obj = o.get()) {
        if (auto* img = obj->getComponent<engine::Image>()) {
            return engine::MediaTweens::fade(*img, alpha, duration);
        }
    }
    return {};
}

// The shift is relative to where the object stands at the call: from x = 500 a dx of -330 ends at
// 170. A second call moves it on by the same amount again, and the local z becomes 0 either way.
engine::Tween slideX(const Handle<Object>& o, float dx, float duration) {
    if (Object* obj = o.get()) {
        const engine::Vec3 p = obj->transform().localPosition();
        return engine::Tweens::localMove(*obj, {p.x + dx, p.y, 0}, duration);
    }
    return {};
}

void playEffect(const engine::AudioClip& clip) {
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(clip);
}

void playClick() {
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
}

}  // namespace

void MainMenuScript::start() {
    if (Object* music = bgMusicInstance.get()) {
        if (auto* src = music->getComponent<engine::AudioSource>()) bgMusicVolume = src->volume();
    }
    engine::Platform::current().setNeverSleep(true);
    keepMusic();
    startIntro();
    if (engine::Prefs::getInt(kFirstRunKey) == 0) {
        AnalyticsReporter::EventReport(analyticsScenes::MainMenu,
                                       analyticsGameEvents::FirstTimePlay,
                                       "First Time And New User");
        engine::Prefs::setInt(kFirstRunKey, 1);
    }
}

// bgMusic is static and still refers to the object kept from the previous visit. That one is
// destroyed first, or two tracks would play together; the comparison with the fresh object keeps
// it from destroying the music it is about to keep. Without a fresh object the old music still
// goes and bgMusic ends up empty.
void MainMenuScript::keepMusic() {
    Object* fresh = bgMusicInstance.get();
    if (Object* old = bgMusic.get(); old && old != fresh) old->scene().destroy(*old);
    bgMusic = bgMusicInstance;
    if (!fresh) return;
    fresh->scene().keepAcrossLoads(*fresh);
    if (auto* src = fresh->getComponent<engine::AudioSource>()) {
        // The source is muted, not stopped, when music is switched off, so it can be made audible
        // again later without starting it anew.
        src->setMute(!GameManager::musicState);
    }
}

void MainMenuScript::startIntro() {
    startRoutine("Intro", Intro());
}

// The camera settles, the girl drops in, the title comes down and reveals
// itself, its letters pop one by one, and the buttons arrive.
engine::Routine MainMenuScript::Intro() {
    if (engine::Camera* cam = engine::Camera::main()) {
        co_await engine::MediaTweens::orthoSize(*cam, 5.12f, GameManager::gameSpeed + 0.5f);
    }
    if (Object* c = character.get()) {
        const engine::Vec3 p = c->transform().position();
        co_await engine::Tweens::move(*c, {p.x, -1.68f, 0}, GameManager::gameSpeed);
        // The character is fetched again through its handle because it may have been destroyed
        // while the move was awaited, which would leave the earlier pointer dangling. The other
        // routines here do the same after a wait.
        if (Object* ch = character.get()) {
            if (auto* a = ch->getComponent<engine::Animator>()) a->setEnabled(true);
        }
    }
    if (Object* t = title.get()) {
        const engine::Vec3 p = t->transform().position();
        co_await engine::Tweens::move(*t, {p.x, 2.35f, 0}, 0.5f);
    }
    co_await titleReveal();
    co_await popLetters();
    if (Object* t = title.get()) {
        if (Object* peek = t->child(1)) {
            const engine::Vec3 p = peek->transform().localPosition();
            // Not awaited: the peeking child rises while the buttons already start to arrive.
            engine::Tweens::localMove(*peek, {p.x, 0.4f, 0}, 0.5f);
        }
    }
    co_await buttonsArrive();
}

// Lowers the clip amount by 0.01 per step, with a wait of 0.01 seconds before each, so a full clip
// of 1 takes about a hundred steps. The last step is clamped: 0.015 goes to 0.005, the next value
// would be -0.005, and 0 is written instead. With no clip piece the loop is skipped, yet the pop
// sound still plays.
engine::Routine MainMenuScript::titleReveal() {
    TitleClipPiece* clip = nullptr;
    if (Object* t = title.get()) {
        if (Object* first = t->child(0)) clip = first->getComponent<TitleClipPiece>();
    }
    // A handle, unlike the raw pointer, turns empty when the piece is destroyed during a wait, and
    // that ends the loop.
    const Handle<TitleClipPiece> clipHandle(clip);
    while (clipHandle) {
        co_await engine::waitSeconds(0.01);
        TitleClipPiece* c = clipHandle.get();
        if (!c) break;
        const float next = c->clipAmount() - 0.01f;
        if (next > 0) {
            c->setClipAmount(next);
            continue;
        }
        c->setClipAmount(0);
        break;
    }
    playEffect(titleClipPopSound);
}

// Each letter grows to 1.2 and settles at 1.0 before the next begins, as both tweens are awaited.
// Empty entries are skipped and take no time.
engine::Routine MainMenuScript::popLetters() {
    for (std::size_t n = 0; n < textObject.size(); ++n) {
        Object* letter = textObject[n].get();
        if (!letter) continue;
        // The first pop's sound came with the end of the reveal.
        if (n > 0) playEffect(titleClipPopSound);
        // The first letter's growth follows the game speed, the others take a fixed 0.15 seconds.
        const float up = n == 0 ? GameManager::gameSpeed - 0.35f : 0.15f;
        co_await engine::Tweens::scale(*letter, 1.2f, up);
        if (Object* l = textObject[n].get()) co_await engine::Tweens::scale(*l, 1.0f, 0.15f);
    }
}

// Brings in the buttons without the rest of the intro. The side buttons move by relative slides,
// so this expects them still to be at their starting places.
void MainMenuScript::ActivateButton() {
    startRoutine("ActivateButton", buttonsArrive());
}

// Play arrives first and can be pressed while the others are still moving. Without a Play button
// the routine ends at once: the other buttons stay where they are and introFinished_ stays false.
engine::Routine MainMenuScript::buttonsArrive() {
    playEffect(playClipSound);
    Object* play = playButton.get();
    if (!play) co_return;
    const engine::Vec3 p = play->transform().localPosition();
    co_await engine::Tweens::localMove(*play, {p.x, -120, 0}, 0.5f);
    // A press that came during the half second of the move has already started the exit, so Play
    // must not be enabled or set pulsing now.
    if (leaving_) co_return;
    if (auto* ps = playButtonPS.get()) ps->play();
    setInteractable(playButton, true);
    // A gentle breathing pulse says "press me" while Play waits.
    if (Object* pb = playButton.get()) {
        // Loops without end; OnClickPlayButton kills it.
        engine::Tweens::scale(*pb, 1.08f, 0.6f).setEase(engine::Ease::InOutSine).setLoops(-1, true);
    }
    // The five tweens run side by side for the same 0.5 seconds, so awaiting the last one waits
    // for the whole group.
    slideX(moreGamesButton, -kSlide, 0.5f);
    fadeImage(rateUsButton, 1, 0.5f);
    fadeImage(ppButton, 1, 0.5f);
    slideX(exitButton, kSlide, 0.5f);
    co_await slideX(settingButton, -kSlide, 0.5f);
    // Tested again because Play was pressable during the slide. The intro counts as finished even
    // when the player is already leaving.
    if (!leaving_) setMenuButtonsInteractable(true);
    introFinished_ = true;
}

// Play is not in the list: it becomes pressable earlier than these, and the handlers that leave
// the menu disable it themselves.
void MainMenuScript::setMenuButtonsInteractable(bool on) {
    for (const auto* b :
         {&rateUsButton, &settingButton, &ppButton, &exitButton, &moreGamesButton}) {
        setInteractable(*b, on);
    }
}

void MainMenuScript::OnClickPlayButton() {
    if (leaving_) return;
    leaving_ = true;
    if (auto* ps = playButtonPS.get()) ps->stop();
    setInteractable(playButton, false);
    if (Object* play = playButton.get()) {
        // The pulse has to be killed before the scale is set, or its next step would overwrite the
        // 0.75.
        engine::Tweens::kill(*play);
        play->transform().setLocalRotation(0);
        play->transform().setLocalScale(0.75f);
    }
    setMenuButtonsInteractable(false);
    if (Object* e = exit.get()) e->setActive(false);
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu,
                                   analyticsGameEvents::PlayButtonClicked, "Play Button Clicked");
    // The rate button is left out because LeaveForSelection fades it and uses that fade as its
    // timer.
    for (const auto* b : {&playButton, &settingButton, &ppButton, &exitButton, &moreGamesButton}) {
        fadeImage(*b, 0, 0.5f);
    }
    startRoutine("LeaveForSelection", LeaveForSelection());
}

// Waits out the button fades, then gives the GameManager on this same object, if there is one, the
// chance to show an advert before the scene fades out.
engine::Routine MainMenuScript::LeaveForSelection() {
    co_await fadeImage(rateUsButton, 0, 0.5f);
    if (auto* gm = object().getComponent<GameManager>()) gm->ShowAdsOnScene();
    co_await FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, SceneTable::kSelection);
}

// Leaves leaving_ alone, since the menu stays up behind the gate. With no gate in the scene the
// press only clicks and is reported; the store page is not opened.
void MainMenuScript::OnClickRateUs() {
    playClick();
    AnalyticsReporter::EventReport(analyticsScenes::MainMenu, analyticsGameEvents::RateUs,
                                   "RateUs Button Clicked");
    // Links out of the game wait for a grown-up's answer.
    if (ParentalGate* gate = parentalGate.get()) {
        gate->Open([] { ParentalGateStoreLink::open(); });
    }
}

void MainMenuScript::MoreGamesButtonPressed() {
    if (leaving_) return;
    leaving_ = true;
    playClick();
    setInteractable(playButton, false);
    if (Object* play = playButton.get()) play->transform().setLocalRotation(0);
    setMenuButtonsInteractable(false);
    // Both values are read by MinigameSelectionScript::leaveBack to choose where its back button
    // goes, so they must be set before that scene loads.
    GameManager::cameFromMainMenuScene = true;
    GameManager::mainSceneToReturnTo = SceneTable::kMainMenu;
    startRoutine(
        FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, SceneTable::kMinigameSelection));
}

// Ties the members to the names used to reach them from outside the code, so a renamed string no
// longer matches data that uses the old one. Members not listed, such as bgMusicVolume, are set by
// code alone.
void MainMenuScript::declareFields(engine::FieldTable<MainMenuScript>& t) {
    t.field("character", &MainMenuScript::character)
        .field("title", &MainMenuScript::title)
        .field("textObject", &MainMenuScript::textObject)
        .field("playButton", &MainMenuScript::playButton)
        .field("bgMusicInstance", &MainMenuScript::bgMusicInstance)
        .field("exit", &MainMenuScript::exit)
        .field("ppButton", &MainMenuScript::ppButton)
        .field("rateUsButton", &MainMenuScript::rateUsButton)
        .field("settingButton", &MainMenuScript::settingButton)
        .field("exitButton", &MainMenuScript::exitButton)
        .field("moreGamesButton", &MainMenuScript::moreGamesButton)
        .field("titleClipSound", &MainMenuScript::titleClipSound)
        .field("titleClipPopSound", &MainMenuScript::titleClipPopSound)
        .field("playClipSound", &MainMenuScript::playClipSound)
        .field("playButtonPS", &MainMenuScript::playButtonPS)
        .field("parentalGate", &MainMenuScript::parentalGate);
    t.method("OnClickPlayButton", &MainMenuScript::OnClickPlayButton)
        .method("OnClickRateUs", &MainMenuScript::OnClickRateUs)
        .method("MoreGamesButtonPressed", &MainMenuScript::MoreGamesButtonPressed);
}

}  // namespace tidy
