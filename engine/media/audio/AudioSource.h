#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/audio/VoiceId.h"

namespace engine {

template <class T>
class FieldTable;

// A sound output on an object: one main clip (play, loop) plus any number
// of overlapping one-shots. Mute keeps sounds running, only silent, so an
// unmuted loop carries on where it is. Disabling or destroying the source
// stops everything it plays. Does nothing without an AudioSystem.
class AudioSource : public Component {
public:
    static void declareFields(FieldTable<AudioSource>& t);

    AudioSource() = default;
    // A copy plays nothing of the original's.
    AudioSource(const AudioSource& other);

    const AudioClip& clip() const { return clip_; }
    void setClip(AudioClip clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to what is playing.
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // Read when play() starts the clip.
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Plays the clip whenever the source becomes active and enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts the clip from the beginning, replacing the main clip's sound.
    void play();
    // Plays `clip` once over whatever is playing, at volume × volumeScale.
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void pause();
    void unPause();
    void stop();
    // The main clip or a one-shot is sounding (paused reads false).
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Shot {
        VoiceId voice;
        float scale = 1;
    };

    float outputVolume(float scale) const;
    void applyVolume();
    void forgetEnded();

    AudioClip clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = false;
    VoiceId main_;
    std::vector<Shot> shots_;
};

}  // namespace engine
