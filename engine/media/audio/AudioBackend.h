#pragma once

#include <string>

#include "engine/media/audio/synth/PcmClip.h"

namespace engine {

// Where AudioSystem's channels end up: the sound device, or nowhere. The
// back-end holds the only copy of each sound's samples that is kept.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool silent() const = 0;
    // The rate sounds are best made at, so that nothing needs converting.
    virtual int sampleRate() const { return 48000; }
    // The sound `name` is made: keep what playing it needs. Replaces a sound
    // of the same name, stopping the channels that play it.
    virtual void adopt(const std::string& name, PcmClip clip) = 0;
    // No one needs the sound any more: its channels stop and its samples go.
    virtual void release(const std::string& name) = 0;
    // Starts the adopted sound `name` on `channel` (0-based); false when it
    // cannot be played.
    virtual bool start(int channel, const std::string& name, bool loop, float volume) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    // Pauses after a few milliseconds' fade where the device can, or at
    // once (the app goes to the background and the frames stop).
    virtual void pause(int channel, bool atOnce) = 0;
    virtual void resume(int channel) = 0;
    // Stops at once, with a few milliseconds' fade where the device can.
    virtual void stop(int channel) = 0;
    // A stopped channel still fading out; a new sound there would cut it.
    virtual bool fading(int /*channel*/) const { return false; }
    // Once a frame, before anything else is asked.
    virtual void update() {}
    // True once the channel's sound has ended by itself; `elapsed` is how
    // long it has been playing in real time, pauses left out.
    virtual bool ended(int channel, double elapsed, double length, bool loop) = 0;
};

}  // namespace engine
