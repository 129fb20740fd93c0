#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/media/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// SDL_mixer on the real device, one mixer channel per AudioSystem channel.
// Clips are wrapped as WAV in memory and loaded once each. Only one can be
// open at a time (SDL_mixer's device is process-wide).
class MixerAudioBackend : public AudioBackend {
public:
    // nullptr (with the reason logged) when no device opens.
    static std::unique_ptr<MixerAudioBackend> open(int channels);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool silent() const override { return false; }
    bool start(int channel, const std::string& name, const PcmClip& clip, bool loop,
               float volume) override;
    void setVolume(int channel, float volume) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void stop(int channel) override;
    bool ended(int channel, double elapsed, double length, bool loop) override;
    void forget(const std::string& name) override;

private:
    explicit MixerAudioBackend(int channels) : channels_(channels) {}
    Mix_Chunk* chunk(const std::string& name, const PcmClip& clip);

    int channels_;
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine
