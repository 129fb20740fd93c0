/*
 * Keeps the ids of the voices one object has started, a main one and a list of one-shots, and
 * passes every pause, stop and volume change on to them through the current AudioSystem. The ids
 * are all it knows of a sound: one that has ended matches no voice any more, so calls on it do
 * nothing. Starting needs the source active and enabled.
 */
#include "engine/media/audio/AudioSource.h"

#include <algorithm>

#include "engine/media/audio/AudioClipField.h"
#include "engine/media/audio/AudioSystem.h"
#include "engine/scenefile/FieldTable.h"

namespace engine {

// main_ and shots_ are left out on purpose: with the same ids in two sources, stopping or
// destroying the copy would silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::declareFields(FieldTable<AudioSource>& t) {
    t.field("clip", &AudioSource::setClip)
        .field("volume", &AudioSource::setVolume)
        .field("mute", &AudioSource::setMute)
        .field("loop", &AudioSource::setLoop)
        .field("playOnAwake", &AudioSource::setPlayOnAwake);
}

// With volume 0.5 and scale 1.5 this gives 0.75; the scale has no upper limit, so the result can
// pass 1.
float AudioSource::outputVolume(float scale) const {
    return mute_ ? 0.0f : volume_ * scale;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

void AudioSource::applyVolume() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    audio->setVolume(main_, outputVolume(1));
    for (const Shot& s : shots_) audio->setVolume(s.voice, outputVolume(s.scale));
}

// Paused shots must stay listed, since isPlaying is false for them too and unPause still has to
// reach them. It runs before each new one-shot, which keeps the list from growing with every shot
// played.
void AudioSource::forgetEnded() {
    AudioSystem* audio = AudioSystem::current();
    std::erase_if(shots_, [audio](const Shot& s) {
        return !audio || (!audio->isPlaying(s.voice) && !audio->isPaused(s.voice));
    });
}

void AudioSource::play() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio || !isActiveAndEnabled()) return;
    // Stopping first gives the old channel back, so a restart finds one even when all the others
    // are busy.
    audio->stop(main_);
    main_ = audio->play(clip_, outputVolume(1), loop_);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    AudioSystem* audio = AudioSystem::current();
    if (!audio || !isActiveAndEnabled()) return;
    forgetEnded();
    const float scale = std::max(volumeScale, 0.0f);
    if (VoiceId v = audio->play(clip, outputVolume(scale), false)) shots_.push_back({v, scale});
}

void AudioSource::pause() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    audio->pause(main_);
    for (const Shot& s : shots_) audio->pause(s.voice);
}

void AudioSource::unPause() {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    audio->resume(main_);
    for (const Shot& s : shots_) audio->resume(s.voice);
}

void AudioSource::stop() {
    if (AudioSystem* audio = AudioSystem::current()) {
        audio->stop(main_);
        for (const Shot& s : shots_) audio->stop(s.voice);
    }
    main_ = {};
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return false;
    if (audio->isPlaying(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [audio](const Shot& s) { return audio->isPlaying(s.voice); });
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace engine
