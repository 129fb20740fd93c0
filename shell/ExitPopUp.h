#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/media/audio/AudioClip.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace tidy {

// The main menu's quit question. It neither pauses the game nor touches the
// HUD lock: it only hides the menu buttons behind a dark backdrop.
class ExitPopUp : public engine::Component {
public:
    engine::Handle<engine::Object> ExitPopBg;
    engine::Handle<engine::Object> blackTexture;
    std::vector<engine::Handle<engine::Object>> arrayOfButtonsToHide;
    engine::Handle<engine::Object> pp_Page;
    engine::Handle<engine::AudioSource> buttonAudioSource;
    engine::AudioClip buttonClickSound;

    void ExitButtonPressed();
    void YesButton();
    void NoButton();

protected:
    void start() override;

private:
    void show(bool on);
    void playOwnClick();
};

}  // namespace tidy
