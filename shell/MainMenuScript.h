#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/media/audio/AudioClip.h"

namespace engine {
class Object;
class ParticleSystem;
}  // namespace engine

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

class ParentalGate;

// The first scene: the intro (camera zoom, the girl and the title drop in,
// the title is uncovered and its letters pop), then the buttons slide in.
// Play leads to the story selection, more games to the minigame selection.
// It also owns the background music, which plays on through later scenes
// and is replaced on each visit.
class MainMenuScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<MainMenuScript>& t);

    engine::Handle<engine::Object> character;
    // Child 0 carries the clip effect; child 1 peeks out at the end.
    engine::Handle<engine::Object> title;
    std::vector<engine::Handle<engine::Object>> textObject;
    engine::Handle<engine::Object> playButton;
    // The music object kept across scenes since the last visit.
    static inline engine::Handle<engine::Object> bgMusic;
    engine::Handle<engine::Object> bgMusicInstance;
    engine::Handle<engine::Object> exit;
    engine::Handle<engine::Object> ppButton;
    engine::Handle<engine::Object> rateUsButton;
    engine::Handle<engine::Object> settingButton;
    engine::Handle<engine::Object> exitButton;
    engine::Handle<engine::Object> moreGamesButton;
    float bgMusicVolume = 0;
    engine::AudioClip titleClipSound;
    engine::AudioClip titleClipPopSound;
    engine::AudioClip playClipSound;
    engine::Handle<engine::ParticleSystem> playButtonPS;
    float minimum_CameraX = 0;
    float maximum_CameraX = 0;
    // The grown-ups' question in front of the store page.
    engine::Handle<ParentalGate> parentalGate;

    void OnClickPlayButton();
    void OnClickRateUs();
    void MoreGamesButtonPressed();
    void ActivateButton();

    // How far the intro has got (tests, scripts).
    bool introFinished() const { return introFinished_; }

protected:
    void start() override;

private:
    void keepMusic();
    void startIntro();
    engine::Routine Intro();
    engine::Routine titleReveal();
    engine::Routine popLetters();
    engine::Routine buttonsArrive();
    engine::Routine LeaveForSelection();
    void setMenuButtonsInteractable(bool on);

    bool introFinished_ = false;
    // Play or more games was pressed: the intro's last steps, still
    // running, must not make the buttons pressable again.
    bool leaving_ = false;
};

}  // namespace tidy
