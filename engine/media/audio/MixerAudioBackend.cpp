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

constexpr int kMaxChannels = MixerAudioBackend::kMaxChannels;
// Where the gain cannot ramp, a stop fades the channel's volume instead.
constexpr int kStopFadeMs = 15;
// How long a channel's gain takes to rise or fall. A loop may begin
// anywhere in its wave (a drone's cross-fade, a tail carried round), and a
// pause may come anywhere: either would click without it.
constexpr int kRampMs = 10;

// Set on SDL_mixer's audio thread when a channel's sound ends; read and
// cleared on the main thread. Nothing else may happen on that thread.
std::array<std::atomic<bool>, kMaxChannels> gFinished{};

void onChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) gFinished[channel].store(true);
}

// A channel's gain, moving towards 1 while `open` and towards 0 otherwise,
// one step a frame. `frames`, `channels` and a fresh `level` are set on the
// main thread only while no effect on the channel is registered;
// registering (under the mixer's lock) hands them to the audio thread.
struct Ramp {
    std::atomic<bool> open{true};
    std::atomic<int> level{0};  // 0..frames; written by the audio thread
    int frames = 1;
    int channels = 2;
};
std::array<Ramp, kMaxChannels> gRamps{};

void ramp(int, void* stream, int len, void* arg) {
    Ramp& r = *static_cast<Ramp*>(arg);
    const bool open = r.open.load();
    int level = r.level.load(std::memory_order_relaxed);
    if (open && level == r.frames) return;  // fully up: nothing to do
    auto* samples = static_cast<Sint16*>(stream);
    const int frames = len / static_cast<int>(sizeof(Sint16)) / r.channels;
    for (int f = 0; f < frames; ++f) {
        level = open ? std::min(level + 1, r.frames) : std::max(level - 1, 0);
        const float gain = static_cast<float>(level) / static_cast<float>(r.frames);
        for (int c = 0; c < r.channels; ++c) {
            Sint16& v = samples[f * r.channels + c];
            v = static_cast<Sint16>(static_cast<float>(v) * gain);
        }
    }
    r.level.store(level);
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
    ramped_[channel] = format_ == AUDIO_S16SYS && deviceChannels_ > 0;
    pausing_[channel] = false;
    stopping_[channel] = false;
    if (ramped_[channel]) {
        Ramp& r = gRamps[channel];
        r.frames = std::max(1, rate_ * kRampMs / 1000);
        r.channels = deviceChannels_;
        r.level.store(loop ? 0 : r.frames);
        r.open.store(true);
        Mix_RegisterEffect(channel, ramp, nullptr, &r);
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

void MixerAudioBackend::pause(int channel, bool atOnce) {
    if (!ramped_[channel] || atOnce) {
        Mix_Pause(channel);  // holds the mixer's lock: no ramp runs after it
        pausing_[channel] = false;
        if (ramped_[channel]) gRamps[channel].level.store(0);  // rises on resuming
        return;
    }
    // The gain falls first; update() pauses the channel once it is silent.
    gRamps[channel].open.store(false);
    pausing_[channel] = true;
}

void MixerAudioBackend::resume(int channel) {
    if (ramped_[channel]) gRamps[channel].open.store(true);
    if (pausing_[channel]) {
        pausing_[channel] = false;  // never got as far as pausing
        return;
    }
    Mix_Resume(channel);
}

void MixerAudioBackend::update() {
    for (int ch = 0; ch < channels_; ++ch) {
        if (!pausing_[ch] && !stopping_[ch]) continue;
        if (gRamps[ch].level.load() != 0) continue;
        if (stopping_[ch]) {
            Mix_HaltChannel(ch);
            gFinished[ch].store(false);
        } else {
            Mix_Pause(ch);
        }
        pausing_[ch] = false;
        stopping_[ch] = false;
    }
}

void MixerAudioBackend::stop(int channel) {
    pausing_[channel] = false;
    stopping_[channel] = false;
    gFinished[channel].store(false);
    if (!Mix_Playing(channel) || Mix_Paused(channel)) {
        Mix_HaltChannel(channel);  // silent already
    } else if (ramped_[channel]) {
        // A sound cut off mid-wave clicks: the gain falls first, and update()
        // halts the channel once it is silent.
        gRamps[channel].open.store(false);
        stopping_[channel] = true;
    } else {
        Mix_FadeOutChannel(channel, kStopFadeMs);
    }
}

bool MixerAudioBackend::fading(int channel) const {
    return stopping_[channel] || Mix_Playing(channel) != 0;
}

bool MixerAudioBackend::ended(int channel, double, double, bool) {
    return channel >= 0 && channel < kMaxChannels && gFinished[channel].load();
}

}  // namespace engine
