#include "engine/media/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/media/audio/AlsaQuiet.h"
#include "engine/media/audio/synth/WavEncoder.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 64;

// Set on SDL_mixer's audio thread when a channel's sound ends; read and
// cleared on the main thread. Nothing else may happen on that thread.
std::array<std::atomic<bool>, kMaxChannels> gFinished{};

void onChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) gFinished[channel].store(true);
}

// No sound device is no fault of the game: one plain line, and play on.
void playSilently(const char* why) {
    Log::info(std::string("audio: no sound device could be opened, so the game plays silently (") +
              why + ")");
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(int channels) {
    channels = std::clamp(channels, 1, kMaxChannels);
    AlsaQuiet::install();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        playSilently(SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        // The dummy driver plays into nothing at wall-clock speed; the silent
        // back-end does the same deterministically.
        Log::info("audio: dummy audio driver, playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 512) != 0) {
        playSilently(Mix_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(channels);
    for (auto& f : gFinished) f.store(false);
    Mix_ChannelFinished(onChannelFinished);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(channels));
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& name, const PcmClip& clip) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    const std::vector<std::uint8_t> wav = WavEncoder::encode(clip);
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!c) Log::error("audio: cannot load sound \"" + name + "\": " + Mix_GetError());
    chunks_[name] = c;  // a failure is kept too, so it is reported once
    return c;
}

bool MixerAudioBackend::start(int channel, const std::string& name, const PcmClip& clip, bool loop,
                              float volume) {
    if (channel < 0 || channel >= channels_) return false;
    Mix_Chunk* c = chunk(name, clip);
    if (!c) return false;
    gFinished[channel].store(false);
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
        Log::error("audio: cannot play \"" + name + "\": " + Mix_GetError());
        return false;
    }
    return true;
}

void MixerAudioBackend::setVolume(int channel, float volume) {
    Mix_Volume(channel, mixerVolume(volume));
}

void MixerAudioBackend::pause(int channel) {
    Mix_Pause(channel);
}
void MixerAudioBackend::resume(int channel) {
    Mix_Resume(channel);
}

void MixerAudioBackend::stop(int channel) {
    Mix_HaltChannel(channel);
    gFinished[channel].store(false);
}

bool MixerAudioBackend::ended(int channel, double, double, bool) {
    return channel >= 0 && channel < kMaxChannels && gFinished[channel].load();
}

void MixerAudioBackend::forget(const std::string& name) {
    auto it = chunks_.find(name);
    if (it == chunks_.end()) return;
    if (it->second) {
        for (int ch = 0; ch < channels_; ++ch) {
            if (Mix_GetChunk(ch) == it->second) stop(ch);
        }
        Mix_FreeChunk(it->second);
    }
    chunks_.erase(it);
}

}  // namespace engine
