#pragma once

#include <string>

#include "engine/media/audio/synth/PcmClip.h"

namespace engine {

// Where AudioSystem's channels end up: the sound device, or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool silent() const = 0;
    // Starts `clip` on `channel` (0-based); false when it cannot be played.
    virtual bool start(int channel, const std::string& name, const PcmClip& clip, bool loop,
                       float volume) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void stop(int channel) = 0;
    // True once the channel's sound has ended by itself; `elapsed` is how
    // long it has been playing in real time, pauses left out.
    virtual bool ended(int channel, double elapsed, double length, bool loop) = 0;
    // The clip of that name changed: drop whatever was made from it.
    virtual void forget(const std::string& name) = 0;
};

}  // namespace engine
