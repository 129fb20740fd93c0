/*
 * Runs the settings panel and applies the player's sound, music and vibration choices, which live
 * in GameManager's static values, to the scene. start() sets up either sliders or switches;
 * SettingButtonPressed() opens and closes the panel, stopping and restarting time, sounds and HUD;
 * the other handlers change one choice each. The static helpers that collect and pause sounds also
 * serve the rating popup. The audios list is refilled at most steps, and pausing, muting and
 * volume are three separate controls on each source.
 */
#include "shell/SettingScript.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Slider.h"
#include "engine/platform/Platform.h"
#include "services/analytics/AnalyticsReporter.h"
#include "shell/EnableDisableItems.h"
#include "shell/FadeOutAndLoad.h"
#include "shell/GameManager.h"
#include "shell/SceneTable.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

using engine::AudioSource;
using engine::Handle;
using engine::Object;

// Music is told from other sounds by this exact object name or by the minigame tag. A music object
// with neither is paused and muted like any effect.
constexpr const char* kMusicName = "BGMusic";
constexpr const char* kMinigameMusicTag = "minigameMusic";
constexpr const char* kInstrumentMusicTag = "InstrumentMusic";

engine::Scene& scene() {
    // Asked for on each call, so no reference is kept past a scene change.
    return engine::Engine::instance().scene();
}

AudioSource* outputOf(Object* o) {
    return o ? o->getComponent<AudioSource>() : nullptr;
}

// The music that plays. On a later visit to the main menu there are two for
// a frame: the one kept from before, which the menu is replacing, and the
// menu's own, which is the one to set.
AudioSource* musicOutput() {
    Object* kept = nullptr;
    for (Object* o : scene().findAll(kMusicName)) {
        if (o->destroyPending()) continue;
        if (!o->keptAcrossLoads()) return outputOf(o);
        // Remembers the first kept one, used when the scene has no music of its own.
        if (!kept) kept = o;
    }
    return outputOf(kept);
}
AudioSource* minigameMusicOutput() {
    return outputOf(scene().findWithTag(kMinigameMusicTag));
}

// Tries both kinds of control, so one list of handles serves the switch panel and the slider panel
// alike.
void setButtonInteractable(const Handle<Object>& o, bool on) {
    if (Object* obj = o.get()) {
        if (auto* b = obj->getComponent<engine::Button>()) b->setInteractable(on);
        if (auto* s = obj->getComponent<engine::Slider>()) s->setInteractable(on);
    }
}

float sliderValue(const Handle<Object>& o, float fallback) {
    Object* obj = o.get();
    auto* s = obj ? obj->getComponent<engine::Slider>() : nullptr;
    // The callers pass the stored value as fallback, so a missing slider leaves the setting
    // unchanged.
    return s ? s->value() : fallback;
}

void playClick() {
    if (auto* sm = SettingScript::soundManager()) sm->PlayEffect(sm->buttonClick);
}

void setMute(const Handle<AudioSource>& h, bool mute) {
    if (auto* s = h.get()) s->setMute(mute);
}

}  // namespace

// Gives handles, not pointers, because the list is kept in audios and a source may be destroyed
// before it is used again.
std::vector<Handle<AudioSource>> SettingScript::collectOutputs() {
    std::vector<Handle<AudioSource>> out;
    for (AudioSource* s : scene().findObjectsOfType<AudioSource>()) {
        if (!s->object().destroyPending()) out.emplace_back(s);
    }
    return out;
}

// True for ordinary sounds, which pausing and the sound switch act on; false for the music, the
// minigame music and the SoundManager's own object. An empty handle also gives false, and callers
// rely on that when they use the handle straight after the test.
bool SettingScript::passesPauseTest(const Handle<AudioSource>& output) {
    const AudioSource* s = output.get();
    if (!s) return false;
    const Object& o = s->object();
    return o.name() != kMusicName && o.name() != SoundManager::kObjectName &&
           !o.compareTag(kMinigameMusicTag);
}

SoundManager* SettingScript::soundManager() {
    if (SoundManager* sm = SoundManager::instance.get()) return sm;
    // Falls back to a search by name while the instance handle is still empty.
    Object* o = scene().find(SoundManager::kObjectName);
    return o ? o->getComponent<SoundManager>() : nullptr;
}

void SettingScript::pauseOutputs(const std::vector<Handle<AudioSource>>& outputs, bool pause) {
    for (const auto& h : outputs) {
        if (!passesPauseTest(h)) continue;
        if (pause) {
            h->pause();
        } else {
            h->unPause();
        }
    }
    // The loop source is reached through the SoundManager, whose own object the test above leaves
    // out.
    SoundManager* sm = soundManager();
    if (AudioSource* loop = sm ? sm->loopSource.get() : nullptr) {
        if (pause) {
            loop->pause();
        } else {
            loop->unPause();
        }
    }
}

std::string SettingScript::sceneName() {
    return engine::Engine::instance().sceneName();
}

void SettingScript::start() {
    instance = handleAs<SettingScript>();
    if (isSliderBased) {
        applySliderVolumes();
        if (Object* o = soundButton.get()) {
            if (auto* s = o->getComponent<engine::Slider>()) {
                // Set without notifying, so filling in the slider does not count as the player
                // moving it.
                s->setValueWithoutNotify(GameManager::soundValue);
            }
        }
        if (Object* o = musicButton.get()) {
            if (auto* s = o->getComponent<engine::Slider>()) {
                s->setValueWithoutNotify(GameManager::musicValue);
            }
        }
        return;
    }
    applySwitchStart();
}

// Goes by object name alone: the music gets the music volume, the SoundManager's object is left as
// it is, and the rest get the sound volume. The minigame tag is not looked at here.
void SettingScript::applySliderVolumes() {
    audios = collectOutputs();
    for (auto& h : audios) {
        AudioSource* s = h.get();
        if (!s) continue;
        const std::string& name = s->object().name();
        if (name == kMusicName) {
            s->setVolume(GameManager::musicValue);
        } else if (name != SoundManager::kObjectName) {
            s->setVolume(GameManager::soundValue);
        }
    }
}

void SettingScript::applySwitchStart() {
    if (isMainScene) {
        if (AudioSource* m = musicOutput()) m->setVolume(GameManager::musicValue);
    }
    if (GameManager::musicState) {
        showSwitch(musicButton, musicSprite, true);
        // Music that is on is unmuted just for the kind of scene this is, while music that is off
        // is muted in both outputs whatever the flags say.
        muteMusic(isMainScene, isMinigameScene, false);
    } else {
        showSwitch(musicButton, musicSprite, false);
        muteMusic(true, true, true);
    }
    SoundManager* sm = soundManager();
    audios = collectOutputs();
    const bool soundOn = GameManager::soundState;
    showSwitch(soundButton, soundSprite, soundOn);
    for (auto& h : audios) {
        if (!passesPauseTest(h)) continue;
        if (soundOn) {
            h->unPause();
        } else {
            h->pause();
            // Muting is needed as well as pausing: closing the panel resumes these sources, and
            // the mute is what keeps them silent while sound is off.
            h->setMute(true);
        }
    }
    if (sm) {
        // Muted through their handles because the test in the loop leaves out the SoundManager's
        // object.
        setMute(sm->effectSource, !soundOn);
        setMute(sm->loopSource, !soundOn);
    }
    showVibration();
}

void SettingScript::muteMusic(bool main, bool minigame, bool mute) {
    if (main) {
        if (AudioSource* m = musicOutput()) m->setMute(mute);
    }
    if (minigame) {
        if (AudioSource* m = minigameMusicOutput()) m->setMute(mute);
    }
}

void SettingScript::showSwitch(const Handle<Object>& control,
                               const std::vector<std::string>& sprites, bool on) const {
    Object* o = control.get();
    if (!o) return;
    if (isSpriteBased && sprites.size() >= 2) {
        if (auto* img = o->getComponent<engine::Image>()) {
            // The first sprite means on and the second off. With fewer than two the picture stays
            // as it is.
            img->setSprite(sprites[on ? 0 : 1]);
            img->setNativeSize();
        }
    }
    if (isBarBased) {
        // The knob is the switch's first child; it sits at either end of the track.
        Object* knob = o->child(0) ? o->child(0) : o;
        // On is x 44 and off is x 160. A control with no child is moved itself.
        knob->transform().setLocalPosition({on ? 44.0f : 160.0f, -4, 0});
    }
}

void SettingScript::showVibration() const {
    Object* o = vibrateButton.get();
    if (!o || vibrateSprite.size() < 2) return;
    if (auto* img = o->getComponent<engine::Image>()) {
        // The flag says vibration is disabled, so true picks the second, off picture.
        img->setSprite(vibrateSprite[GameManager::disableVibration ? 1 : 0]);
        img->setNativeSize();
    }
}

// The panel is the first two children of this object; further children are not touched.
void SettingScript::setPanelActive(bool on) {
    for (int i = 0; i < 2; ++i) {
        if (Object* c = object().child(i)) c->setActive(on);
    }
}

// One handler both opens and closes, and settingPopUpEnabled tells which. Opening pauses the
// sounds and shows the panel, then stops time; closing starts time first and clears gamePaused
// near the end.
void SettingScript::SettingButtonPressed() {
    playClick();
    GameManager* gm = GameManager::instance.get();
    EnableDisableItems* hud = EnableDisableItems::instance.get();
    SoundManager* sm = soundManager();
    const bool onMenu = sceneName() == SceneTable::name(SceneTable::kMainMenu);
    if (!settingPopUpEnabled) {
        settingPopUpEnabled = true;
        if (gm) gm->gamePaused = true;
        AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::PauseClicked,
                                       sceneName() + " Paused");
        if (hud) hud->DisableInteractiveItems();
        // Taken afresh at opening, since SoundButtonPressed() mutes from this list when sound is
        // switched off.
        audios = collectOutputs();
        pauseOutputs(audios, true);
        if (onMenu) {
            if (Object* p = playButton.get()) p->setActive(false);
        }
        setPanelActive(true);
        engine::Time::setTimeScale(0);
        return;
    }
    engine::Time::setTimeScale(1);
    settingPopUpEnabled = false;
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::ResumedFromPause,
                                   sceneName() + " Resumed");
    if (hud) {
        hud->EnableInteractiveItems();
        // After the HUD is enabled again, the first button of this name is set to plain white.
        for (auto& b : hud->buttons) {
            Object* o = b.get();
            if (!o || o->name() != "CharacterButton") continue;
            if (auto* img = o->getComponent<engine::Image>()) img->setColor(engine::Color::white());
            break;
        }
    }
    if (isSliderBased) {
        // A sound slider moved while the panel was open takes effect here, as its handler only
        // stores the value. The call also refills audios for the line that resumes them.
        applySliderVolumes();
        // What opening paused plays on again, as with the switch panel;
        // otherwise the scene would stay silent after the panel closes.
        pauseOutputs(audios, false);
    } else {
        audios = collectOutputs();
        pauseOutputs(audios, false);
        // Switching sound on in the panel leaves the loop muted; this is where it is heard again.
        if (sm && GameManager::soundState) setMute(sm->loopSource, false);
    }
    if (onMenu) {
        if (Object* p = playButton.get()) p->setActive(true);
    }
    if (gm) gm->gamePaused = false;
    setPanelActive(false);
}

// Switching off mutes the sources already in audios, while switching on collects them anew. The
// sources are only muted or unmuted here, so those the open panel paused stay paused.
void SettingScript::SoundButtonPressed() {
    SoundManager* sm = soundManager();
    if (GameManager::soundState) {
        showSwitch(soundButton, soundSprite, false);
        for (auto& h : audios) {
            if (passesPauseTest(h)) h->setMute(true);
        }
        if (sm) {
            setMute(sm->effectSource, true);
            setMute(sm->loopSource, true);
        }
        GameManager::soundState = false;
        return;
    }
    showSwitch(soundButton, soundSprite, true);
    audios = collectOutputs();
    for (auto& h : audios) {
        // Instrument music is left muted when sound comes back.
        if (!passesPauseTest(h) || h->object().compareTag(kInstrumentMusicTag)) continue;
        h->setMute(false);
    }
    if (sm) {
        // The loop stays silent until the panel closes.
        setMute(sm->effectSource, false);
        // Played after the effect source is unmuted, or it would not be heard.
        if (auto* fx = sm->effectSource.get()) fx->playOneShot(soundOnPlay);
    }
    GameManager::soundState = true;
}

void SettingScript::MusicButtonPressed() {
    playClick();
    const bool turningOff = GameManager::musicState;
    showSwitch(musicButton, musicSprite, !turningOff);
    // In a scene that is neither main nor minigame no output changes here; the new state is then
    // applied by the next switch panel that starts.
    muteMusic(isMainScene, isMinigameScene, turningOff);
    GameManager::musicState = !turningOff;
}

void SettingScript::VibrationButtonPressed() {
    playClick();
    if (GameManager::disableVibration) {
        GameManager::disableVibration = false;
        // Vibrates once when switched on, so the player feels the choice; switching off does
        // nothing more than set the flag.
        engine::Platform::current().vibrate();
    } else {
        GameManager::disableVibration = true;
    }
    showVibration();
}

void SettingScript::OnChangingSoundValue() {
    GameManager::soundValue = sliderValue(soundButton, GameManager::soundValue);
}

void SettingScript::OnChangingMusicValue() {
    const float value = sliderValue(musicButton, GameManager::musicValue);
    audios = collectOutputs();
    for (auto& h : audios) {
        // Unlike the sound slider, this one is heard at once, on every source with the music's
        // name.
        if (auto* s = h.get(); s && s->object().name() == kMusicName) s->setVolume(value);
    }
    GameManager::musicValue = value;
}

void SettingScript::setControlsInteractable(bool on) {
    for (const auto* c : {&crossButton, &homeButton, &vibrateButton, &soundButton, &musicButton}) {
        setButtonInteractable(*c, on);
    }
}

void SettingScript::HomeButtonPressed() {
    playClick();
    engine::Time::setTimeScale(1);
    // Switched off before the fade, so a second press cannot start another one or change a setting
    // on the way out.
    setControlsInteractable(false);
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay,
                                   analyticsGameEvents::ReturnToMenuFromPause,
                                   sceneName() + " ReturnedToMainMenu");
    const bool online =
        engine::Platform::current().reachability() != engine::Platform::Reachability::NotReachable;
    // Adverts on the menu need both a network now and this scene's showAds.
    GameManager::showAdsOnHome = online && showAds;
    if (auto* hud = EnableDisableItems::instance.get()) hud->DisableInteractiveItems();
    startRoutine(FadeOutAndLoad::run(FadeOutAndLoad::kDefaultFirstWait, SceneTable::kMainMenu));
}

void SettingScript::declareFields(engine::FieldTable<SettingScript>& t) {
    t.field("showAds", &SettingScript::showAds)
        .field("isSpriteBased", &SettingScript::isSpriteBased)
        .field("isMainScene", &SettingScript::isMainScene)
        .field("isMinigameScene", &SettingScript::isMinigameScene)
        .field("soundButton", &SettingScript::soundButton)
        .field("musicButton", &SettingScript::musicButton)
        .field("crossButton", &SettingScript::crossButton)
        .field("vibrateButton", &SettingScript::vibrateButton)
        .field("homeButton", &SettingScript::homeButton)
        .field("playButton", &SettingScript::playButton)
        .field("soundOnPlay", &SettingScript::soundOnPlay)
        .field("exitPopUp", &SettingScript::exitPopUp);
    // Each list holds the on picture first and the off picture second, the order in which
    // showSwitch() and showVibration() read them.
    t.sprites("soundSprite", &SettingScript::soundSprite)
        .sprites("musicSprite", &SettingScript::musicSprite)
        .sprites("vibrateSprite", &SettingScript::vibrateSprite);
    t.method("SettingButtonPressed", &SettingScript::SettingButtonPressed)
        .method("SoundButtonPressed", &SettingScript::SoundButtonPressed)
        .method("MusicButtonPressed", &SettingScript::MusicButtonPressed)
        .method("VibrationButtonPressed", &SettingScript::VibrationButtonPressed)
        .method("HomeButtonPressed", &SettingScript::HomeButtonPressed);
}

}  // namespace tidy
