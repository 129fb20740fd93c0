#pragma once

#include <SDL_audio.h>

#include <memory>
#include <string>

#include "engine/media/audio/AudioBackend.h"
#include "engine/media/audio/ChannelMixer.h"

namespace engine {

// The real sound device, opened through SDL's own audio, mixed by a
// ChannelMixer on SDL's audio thread. We ask for 48 kHz 16-bit stereo and
// let SDL convert to what the hardware takes, so every sound is kept once,
// in that format. The mixer is touched from the main thread only with the
// device locked.
class DeviceAudioBackend : public AudioBackend {
public:
    static constexpr int kMaxChannels = 64;
    static constexpr int kRate = 48000;
    static constexpr int kDeviceChannels = 2;

    // nullptr (with the reason logged) when no device opens.
    static std::unique_ptr<DeviceAudioBackend> open(int channels);
    ~DeviceAudioBackend() override;
    DeviceAudioBackend(const DeviceAudioBackend&) = delete;
    DeviceAudioBackend& operator=(const DeviceAudioBackend&) = delete;

    // `clip` at `rate` and `channels`; empty when SDL cannot convert it.
    static PcmClip convert(PcmClip clip, int rate, int channels);

    bool silent() const override { return false; }
    int sampleRate() const override { return kRate; }
    void adopt(const std::string& name, PcmClip clip) override;
    void release(const std::string& name) override;
    bool start(int channel, const std::string& name, bool loop, float volume) override;
    void setVolume(int channel, float volume) override;
    void pause(int channel, bool atOnce) override;
    void resume(int channel) override;
    void stop(int channel) override;
    bool fading(int channel) const override;
    void update() override;
    bool ended(int channel, double elapsed, double length, bool loop) override;

private:
    explicit DeviceAudioBackend(int channels) : mixer_(channels, kRate, kDeviceChannels) {}
    static void fill(void* self, Uint8* stream, int len);

    ChannelMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
