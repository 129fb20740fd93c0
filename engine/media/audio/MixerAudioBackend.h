#pragma once

#include <SDL_audio.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/media/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// SDL_mixer on the real device, one mixer channel per AudioSystem channel.
// A sound made in the device's own format is handed to the mixer as it is,
// without a copy (the chunk borrows our samples); any other is converted by
// the mixer, which then holds the only copy. Only one can be open at a time
// (SDL_mixer's device is process-wide).
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kMaxChannels = 64;

    // nullptr (with the reason logged) when no device opens.
    static std::unique_ptr<MixerAudioBackend> open(int channels);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool silent() const override { return false; }
    int sampleRate() const override { return rate_; }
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
    struct Sound {
        PcmClip clip;  // empty when the mixer converted it into a copy of its own
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioBackend(int channels, int rate, Uint16 format, int deviceChannels)
        : channels_(channels), rate_(rate), format_(format), deviceChannels_(deviceChannels) {}

    int channels_;
    int rate_;
    Uint16 format_;
    int deviceChannels_;
    std::map<std::string, Sound> sounds_;
    // Per channel: its gain ramps (the device's format allows it), and a
    // pause or a stop waits for the gain to fall.
    std::array<bool, kMaxChannels> ramped_{};
    std::array<bool, kMaxChannels> pausing_{};
    std::array<bool, kMaxChannels> stopping_{};
};

}  // namespace engine
