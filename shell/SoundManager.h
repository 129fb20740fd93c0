#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/audio/AudioSource.h"

namespace tidy {

// The one place interface and task sounds play from: one output for
// overlapping effects, one for button taps, one for a single loop. It lives
// on the object named "SoundManager", which also carries the three outputs.
class SoundManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "SoundManager";
    static inline engine::Handle<SoundManager> instance;

    engine::Handle<engine::AudioSource> effectSource;
    engine::Handle<engine::AudioSource> buttonSource;
    engine::Handle<engine::AudioSource> loopSource;

    // Made by our synthesiser from the recipes of the same name in assets/sound.

    engine::AudioClip itemClick = engine::AudioClip::named("itemClick");
    engine::AudioClip buttonClick = engine::AudioClip::named("buttonClick");
    engine::AudioClip placementSound = engine::AudioClip::named("placementSound");
    engine::AudioClip leftPanelClick = engine::AudioClip::named("leftPanelClick");
    engine::AudioClip bottomPanelClick = engine::AudioClip::named("bottomPanelClick");
    engine::AudioClip popUpSpund = engine::AudioClip::named("popUpSound");
    engine::AudioClip typeSound = engine::AudioClip::named("typeSound");
    engine::AudioClip okClick = engine::AudioClip::named("okClick");

    void PlayEffect(const engine::AudioClip& x);
    void ButtonTap(const engine::AudioClip& X);
    void PlayLoop(const engine::AudioClip& x);
    void StopLoop();
    // Effects and loop only; button taps keep their volume.
    void ChangeVolume(float value);

protected:
    // Outputs the scene did not set are made on this object.
    void awake() override;
    void start() override;
};

}  // namespace tidy
