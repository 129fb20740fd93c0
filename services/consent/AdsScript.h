#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "services/ads/ConsentKeys.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// Starts the ad service from the main menu when the device is online, shows
// or hides the banner, and shows the privacy-policy popup: by itself on the
// first run (after a second, with the menu buttons hidden, the scene's
// sounds silenced and time stopped), and from the privacy button at any
// time. Every advert request stays non-personalised: the consent flag the
// ad service reads is only ever written as 0.
class AdsScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<AdsScript>& t);

    static constexpr const char* kConsentKey = ConsentKeys::kConsent;
    static constexpr const char* kConsentSetKey = ConsentKeys::kConsentSet;

    engine::Handle<engine::Object> personalizeObjectPopUp;
    std::vector<engine::Handle<engine::Object>> UIButtons;
    std::vector<std::int32_t> buttonsWhichAreFalse;
    engine::Handle<engine::Object> exitPopUp;
    std::vector<engine::Handle<engine::AudioSource>> audios;
    std::vector<float> audioVolume;

    void PrivacyPolicyPopUpButtonPressed();
    void PrivacyPolicyButtonPressed();

protected:
    void start() override;

private:
    void hideButtons();
    void showButtons();
    engine::Routine openByItself();
    static bool keepsPlaying(const engine::AudioSource& source);
};

}  // namespace tidy
