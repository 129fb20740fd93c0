#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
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

// The main menu's quit question. It neither pauses the game nor touches the
// HUD lock: it only hides the menu buttons behind a dark backdrop.
class ExitPopUp : public engine::Component {
public:
    static void declareFields(engine::FieldTable<ExitPopUp>& t);

    engine::Handle<engine::Object> ExitPopBg;
    engine::Handle<engine::Object> blackTexture;
    std::vector<engine::Handle<engine::Object>> arrayOfButtonsToHide;
    engine::Handle<engine::Object> pp_Page;
    engine::Handle<engine::AudioSource> buttonAudioSource;
    engine::AudioClip buttonClickSound;
    // The device's back key asks the same question while this button could
    // be pressed (the menu is waiting, nothing else is open); with the
    // question showing, it answers "no".
    engine::Handle<engine::Object> backKeyButton;

    void ExitButtonPressed();
    void YesButton();
    void NoButton();

protected:
    void start() override;
    void update() override;

private:
    void show(bool on);
    void playOwnClick();
    bool isShowing() const;
};

}  // namespace tidy
