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
constexpr int kStopFadeMs = 15;
// A loop may begin anywhere in its wave (a drone's cross-fade, a tail
// carried round); it rises over this long instead of starting with a click.
constexpr int kLoopRampMs = 10;

// Set on SDL_mixer's audio thread when a channel's sound ends; read and
// cleared on the main thread. Nothing else may happen on that thread.
std::array<std::atomic<bool>, kMaxChannels> gFinished{};

void onChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) gFinished[channel].store(true);
}

// Gain rising from 0 to 1 over a channel's first frames. Written on the main
// thread only while no effect on that channel is registered; registering
// (under the mixer's lock) hands it to the audio thread.
struct Ramp {
    int done = 0;
    int frames = 0;
    int channels = 2;
};
std::array<Ramp, kMaxChannels> gRamps{};

void rampIn(int, void* stream, int len, void* arg) {
    Ramp& r = *static_cast<Ramp*>(arg);
    auto* samples = static_cast<Sint16*>(stream);
    const int frames = len / static_cast<int>(sizeof(Sint16)) / r.channels;
    for (int f = 0; f < frames && r.done < r.frames; ++f, ++r.done) {
        const float gain = static_cast<float>(r.done) / static_cast<float>(r.frames);
        for (int c = 0; c < r.channels; ++c) {
            Sint16& v = samples[f * r.channels + c];
            v = static_cast<Sint16>(static_cast<float>(v) * gain);
        }
    }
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
    int rate = 0;
    Uint16 format = 0;
    int deviceChannels = 0;
    Mix_QuerySpec(&rate, &format, &deviceChannels);
    Mix_AllocateChannels(channels);
    for (auto& f : gFinished) f.store(false);
    Mix_ChannelFinished(onChannelFinished);
    return std::unique_ptr<MixerAudioBackend>(
        new MixerAudioBackend(channels, rate, format, deviceChannels));
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, s] : sounds_) {
        if (s.chunk) Mix_FreeChunk(s.chunk);
    }
    Mix_CloseAudio();
}

void MixerAudioBackend::adopt(const std::string& name, PcmClip clip) {
    release(name);
    Sound& s = sounds_[name];
    const std::size_t bytes = clip.samples.size() * sizeof(std::int16_t);
    if (bytes == 0 || bytes > 0xFFFFFFFFu) return;
    if (clip.sampleRate == rate_ && clip.channels == deviceChannels_ && format_ == AUDIO_S16SYS) {
        // The samples move into the map's node, which stays where it is, so
        // the chunk may point into them until it is freed.
        s.clip = std::move(clip);
        s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.clip.samples.data()),
                                    static_cast<Uint32>(bytes));
    } else {
        std::vector<std::uint8_t> wav = WavEncoder::encode(clip);
        clip = {};
        s.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!s.chunk) {
        Log::error("audio: cannot load sound \"" + name + "\": " + Mix_GetError());
        s.clip = {};
    }
}

void MixerAudioBackend::release(const std::string& name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    // Freeing the chunk halts every channel still sounding it (a fade-out).
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    sounds_.erase(it);
}

bool MixerAudioBackend::start(int channel, const std::string& name, bool loop, float volume) {
    if (channel < 0 || channel >= channels_) return false;
    auto it = sounds_.find(name);
    if (it == sounds_.end() || !it->second.chunk) return false;
    // A sound still fading out on this channel goes first; its end must not
    // read as the new sound's.
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    gFinished[channel].store(false);
    Mix_Volume(channel, mixerVolume(volume));
    // One-shots fade in within themselves; a loop cannot without a dip on
    // every pass, so its first pass rises here.
    if (loop && format_ == AUDIO_S16SYS && deviceChannels_ > 0) {
        gRamps[channel] = {0, rate_ * kLoopRampMs / 1000, deviceChannels_};
        Mix_RegisterEffect(channel, rampIn, nullptr, &gRamps[channel]);
    }
    if (Mix_PlayChannel(channel, it->second.chunk, loop ? -1 : 0) < 0) {
        Log::error("audio: cannot play \"" + name + "\": " + Mix_GetError());
        Mix_UnregisterAllEffects(channel);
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
    // A sound cut off mid-wave clicks; a few milliseconds' fade does not. A
    // paused channel would never finish its fade, so it is halted.
    if (Mix_Playing(channel) && !Mix_Paused(channel)) {
        Mix_FadeOutChannel(channel, kStopFadeMs);
    } else {
        Mix_HaltChannel(channel);
    }
    gFinished[channel].store(false);
}

bool MixerAudioBackend::fading(int channel) const {
    return Mix_Playing(channel) != 0;
}

bool MixerAudioBackend::ended(int channel, double, double, bool) {
    return channel >= 0 && channel < kMaxChannels && gFinished[channel].load();
}

}  // namespace engine
