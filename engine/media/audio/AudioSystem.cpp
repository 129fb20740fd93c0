#include "engine/media/audio/AudioSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/audio/MixerAudioBackend.h"
#include "engine/media/audio/SilentAudioBackend.h"
#include "engine/media/audio/synth/SoundLibrary.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/platform/Log.h"

namespace engine {

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : voices_(kChannels) {
    if (!options.silent) backend_ = MixerAudioBackend::open(kChannels);
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    const std::string folder =
        options.soundFolder.empty() ? AssetPaths::root() + "/sound" : options.soundFolder;
    library_ = std::make_unique<SoundLibrary>(folder);
}

AudioSystem::~AudioSystem() {
    stopAll();
    backend_.reset();  // closes the device before the clips it plays go
}

AudioSystem* AudioSystem::current() {
    return Engine::exists() ? Engine::instance().module<AudioSystem>() : nullptr;
}

const PcmClip* AudioSystem::findClip(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = madeClips_.find(name); it != madeClips_.end()) return &it->second;
    if (library_->has(name)) return &library_->clip(name);
    if (reportedUnknown_.emplace(name).second) {
        Log::error("audio: no sound named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

double AudioSystem::clipLength(std::string_view name) {
    const PcmClip* clip = findClip(name);
    return clip ? clip->seconds() : 0.0;
}

void AudioSystem::addClip(std::string name, PcmClip clip) {
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        if (voices_[ch].active && voices_[ch].clip == name) end(static_cast<int>(ch));
    }
    backend_->forget(name);
    madeClips_[std::move(name)] = std::move(clip);
}

VoiceId AudioSystem::play(const AudioClip& clip, float volume, bool loop) {
    const PcmClip* pcm = findClip(clip.name());
    if (!pcm || pcm->frames() == 0) return {};
    auto free =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
    if (free == voices_.end()) {
        if (!warnedFull_) Log::error("audio: all channels busy, a sound was dropped");
        warnedFull_ = true;
        return {};
    }
    const int channel = static_cast<int>(free - voices_.begin());
    if (!backend_->start(channel, clip.name(), *pcm, loop, volume)) return {};
    Voice& v = *free;
    v.active = true;
    v.paused = false;
    v.loop = loop;
    v.clip = clip.name();
    v.length = pcm->seconds();
    v.elapsed = 0;
    ++v.generation;
    return VoiceId{static_cast<std::uint32_t>(channel + 1), v.generation};
}

AudioSystem::Voice* AudioSystem::voice(VoiceId id) {
    if (!id || id.channel > voices_.size()) return nullptr;
    Voice& v = voices_[id.channel - 1];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::voice(VoiceId id) const {
    return const_cast<AudioSystem*>(this)->voice(id);
}

void AudioSystem::end(int channel) {
    backend_->stop(channel);
    voices_[static_cast<std::size_t>(channel)].active = false;
}

void AudioSystem::stop(VoiceId id) {
    if (voice(id)) end(static_cast<int>(id.channel - 1));
}

void AudioSystem::pause(VoiceId id) {
    Voice* v = voice(id);
    if (!v || v->paused) return;
    v->paused = true;
    backend_->pause(static_cast<int>(id.channel - 1));
}

void AudioSystem::resume(VoiceId id) {
    Voice* v = voice(id);
    if (!v || !v->paused) return;
    v->paused = false;
    backend_->resume(static_cast<int>(id.channel - 1));
}

void AudioSystem::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        const Voice& v = voices_[ch];
        if (!v.active || v.paused) continue;
        if (suspended) {
            backend_->pause(static_cast<int>(ch));
        } else {
            backend_->resume(static_cast<int>(ch));
        }
    }
}

void AudioSystem::setVolume(VoiceId id, float volume) {
    if (voice(id)) backend_->setVolume(static_cast<int>(id.channel - 1), volume);
}

bool AudioSystem::isPlaying(VoiceId id) const {
    const Voice* v = voice(id);
    return v && !v->paused;
}

bool AudioSystem::isPaused(VoiceId id) const {
    const Voice* v = voice(id);
    return v && v->paused;
}

int AudioSystem::playingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioSystem::stopAll() {
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        if (voices_[ch].active) end(static_cast<int>(ch));
    }
}

void AudioSystem::beginFrame() {
    const double dt = Time::unscaledDeltaTime();
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        Voice& v = voices_[ch];
        if (!v.active) continue;
        if (!v.paused) v.elapsed += dt;
        if (backend_->ended(static_cast<int>(ch), v.elapsed, v.length, v.loop)) {
            end(static_cast<int>(ch));
        }
    }
    if (playingCount() < kChannels) warnedFull_ = false;
}

}  // namespace engine
