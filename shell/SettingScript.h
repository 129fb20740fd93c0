#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/media/audio/AudioClip.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

class SoundManager;

// The settings button's panel, which pauses the scene while it is open:
// game time stops, scene sounds pause, the HUD is locked and touches are
// ignored. Sound, music and vibration are switched (or, in a slider panel,
// the two volumes set) for the rest of the run, and home leads to the main
// menu. The panel is the first two children of this component's object.
class SettingScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<SettingScript>& t);

    static inline engine::Handle<SettingScript> instance;

    bool showAds = false;
    bool isSpriteBased = false;
    bool isBarBased = false;
    bool isSliderBased = false;
    engine::Handle<engine::Object> soundButton;
    engine::Handle<engine::Object> musicButton;
    engine::Handle<engine::Object> crossButton;
    engine::Handle<engine::Object> vibrateButton;
    engine::Handle<engine::Object> homeButton;
    engine::Handle<engine::Object> playButton;
    engine::AudioClip soundOnPlay;
    engine::Handle<engine::Object> exitPopUp;
    // Entry 0 shows "on", entry 1 "off".
    std::vector<std::string> soundSprite;
    std::vector<std::string> musicSprite;
    std::vector<std::string> vibrateSprite;
    bool isMainScene = true;
    bool isMinigameScene = true;
    std::vector<engine::Handle<engine::AudioSource>> audios;
    bool settingPopUpEnabled = false;

    void SettingButtonPressed();
    void SoundButtonPressed();
    void MusicButtonPressed();
    void VibrationButtonPressed();
    void HomeButtonPressed();
    void OnChangingSoundValue();
    void OnChangingMusicValue();

    // Every audio output of the scene (and of the objects kept across loads).
    static std::vector<engine::Handle<engine::AudioSource>> collectOutputs();
    // Still there, and not the music, the sound manager or a minigame's music.
    static bool passesPauseTest(const engine::Handle<engine::AudioSource>& output);
    // This scene's sound manager, even before it has started.
    static SoundManager* soundManager();
    // Pauses (or plays on) each of `outputs` that passes the pause test, and
    // the sound manager's loop.
    static void pauseOutputs(const std::vector<engine::Handle<engine::AudioSource>>& outputs,
                             bool pause);

protected:
    void start() override;

private:
    void applySliderVolumes();
    void applySwitchStart();
    void showSwitch(const engine::Handle<engine::Object>& control,
                    const std::vector<std::string>& sprites, bool on) const;
    void showVibration() const;
    void setPanelActive(bool on);
    void setControlsInteractable(bool on);
    static void muteMusic(bool main, bool minigame, bool mute);
    static std::string sceneName();
};

}  // namespace tidy
