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

    engine::AudioClip itemClick = engine::AudioClip::named("item_click");
    engine::AudioClip buttonClick = engine::AudioClip::named("button_click");
    engine::AudioClip placementSound = engine::AudioClip::named("placement");
    engine::AudioClip leftPanelClick = engine::AudioClip::named("left_panel_click");
    engine::AudioClip bottomPanelClick = engine::AudioClip::named("bottom_panel_click");
    engine::AudioClip popUpSpund = engine::AudioClip::named("popup");
    engine::AudioClip typeSound = engine::AudioClip::named("type");
    engine::AudioClip okClick = engine::AudioClip::named("ok_click");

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
