#include "engine/media/audio/DeviceAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/media/audio/AlsaQuiet.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// About 11 ms at 48 kHz: short enough that a tap's sound feels like the tap.
constexpr Uint16 kDeviceFrames = 512;
constexpr int kFrameBytes = DeviceAudioBackend::kDeviceChannels * sizeof(std::int16_t);

// Keeps SDL's audio thread out of the mixer while it lives.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// No sound device is no fault of the game: one plain line, and play on.
void playSilently(const char* why) {
    Log::info(std::string("audio: no sound device could be opened, so the game plays silently (") +
              why + ")");
}

}  // namespace

std::unique_ptr<DeviceAudioBackend> DeviceAudioBackend::open(int channels) {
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
    std::unique_ptr<DeviceAudioBackend> backend(new DeviceAudioBackend(channels));
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kDeviceChannels;
    want.samples = kDeviceFrames;
    want.callback = fill;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, so
    // the sounds are made and kept in the one format the mixer sums.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        playSilently(SDL_GetError());
        return nullptr;
    }
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

DeviceAudioBackend::~DeviceAudioBackend() {
    // Waits for the audio thread to leave the mixer before its sounds go.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void DeviceAudioBackend::fill(void* self, Uint8* stream, int len) {
    // SDL holds the device's lock around this call.
    auto& backend = *static_cast<DeviceAudioBackend*>(self);
    const int frames = len / kFrameBytes;
    backend.mixer_.mix(reinterpret_cast<std::int16_t*>(stream), frames);
    std::memset(stream + frames * kFrameBytes, 0, static_cast<std::size_t>(len % kFrameBytes));
}

PcmClip DeviceAudioBackend::convert(PcmClip clip, int rate, int channels) {
    PcmClip out;
    out.sampleRate = rate;
    out.channels = channels;
    out.loop = clip.loop;
    const std::size_t frames = clip.frames();
    const std::size_t bytes =
        frames * static_cast<std::size_t>(clip.channels) * sizeof(std::int16_t);
    if (bytes == 0 || clip.sampleRate <= 0 || channels <= 0 || bytes > INT_MAX / 2) {
        SDL_SetError("no samples, or too many to convert");
        return out;
    }
    const auto wanted = static_cast<std::size_t>(
        std::llround(static_cast<double>(frames) * rate / clip.sampleRate));
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * sizeof(std::int16_t);
    if (wanted == 0 || wanted * frameBytes > INT_MAX) {
        SDL_SetError("the converted sound would be too long");
        return out;
    }
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                           AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    if (!stream) return out;
    bool put = SDL_AudioStreamPut(stream, clip.samples.data(), static_cast<int>(bytes)) == 0;
    // The stream holds the converted samples now: the made ones may go
    // before the copy we keep is filled.
    clip.samples = {};
    // SDL 2.26's stream keeps back the last few hundred frames of a
    // resampled sound even when flushed; silence after it pushes them out,
    // and what comes of the silence is cut off below.
    const std::vector<std::int16_t> silence(1024 * static_cast<std::size_t>(clip.channels), 0);
    for (int pushes = 0; put && pushes < 8; ++pushes) {
        const auto available = static_cast<std::size_t>(SDL_AudioStreamAvailable(stream));
        if (available >= wanted * frameBytes) break;
        put = SDL_AudioStreamPut(stream, silence.data(),
                                 static_cast<int>(silence.size() * sizeof(std::int16_t))) == 0;
    }
    if (put && SDL_AudioStreamFlush(stream) == 0) {
        const std::size_t available = static_cast<std::size_t>(SDL_AudioStreamAvailable(stream));
        out.samples.resize(std::min(wanted, available / frameBytes) *
                           static_cast<std::size_t>(channels));
        const int got =
            SDL_AudioStreamGet(stream, out.samples.data(),
                               static_cast<int>(out.samples.size() * sizeof(std::int16_t)));
        out.samples.resize(got > 0 ? static_cast<std::size_t>(got) / frameBytes * channels : 0);
    }
    SDL_FreeAudioStream(stream);
    return out;
}

void DeviceAudioBackend::adopt(const std::string& name, PcmClip clip) {
    // A mono sound stays mono: the mixer plays it in both channels, from
    // half the samples.
    const int channels = clip.channels == 1 ? 1 : kDeviceChannels;
    if (clip.frames() > 0 && (clip.sampleRate != kRate || clip.channels != channels)) {
        // Converted once, here: the mixer never converts as it plays.
        clip = convert(std::move(clip), kRate, channels);
        if (clip.frames() == 0) {
            Log::error("audio: cannot load sound \"" + name + "\": " + SDL_GetError());
            release(name);
            return;
        }
    }
    DeviceLock lock(device_);
    mixer_.adopt(name, std::move(clip));
}

void DeviceAudioBackend::release(const std::string& name) {
    DeviceLock lock(device_);
    mixer_.release(name);
}

bool DeviceAudioBackend::start(int channel, const std::string& name, bool loop, float volume) {
    DeviceLock lock(device_);
    return mixer_.start(channel, name, loop, volume);
}

void DeviceAudioBackend::setVolume(int channel, float volume) {
    DeviceLock lock(device_);
    mixer_.setVolume(channel, volume);
}

void DeviceAudioBackend::pause(int channel, bool atOnce) {
    DeviceLock lock(device_);
    mixer_.pause(channel, atOnce);
}

void DeviceAudioBackend::resume(int channel) {
    DeviceLock lock(device_);
    mixer_.resume(channel);
}

void DeviceAudioBackend::stop(int channel) {
    DeviceLock lock(device_);
    mixer_.stop(channel);
}

bool DeviceAudioBackend::fading(int channel) const {
    DeviceLock lock(device_);
    return mixer_.fading(channel);
}

void DeviceAudioBackend::update() {
    DeviceLock lock(device_);
    mixer_.letGoOfIdle();
}

bool DeviceAudioBackend::ended(int channel, double, double, bool) {
    DeviceLock lock(device_);
    return mixer_.finished(channel);
}

}  // namespace engine
