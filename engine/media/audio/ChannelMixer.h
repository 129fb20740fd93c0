#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/audio/synth/PcmClip.h"

namespace engine {

// Sums AudioSystem's channels into the device's buffer. It knows nothing of
// the device: whoever owns it keeps the audio thread out while anything but
// mix() is called (DeviceAudioBackend locks the device).
//
// A sound's samples must already be at the mixer's rate, in its channel
// count or in one channel (heard alike in all of them);
// each is kept once and shared by the channels that play it, so a sound let
// go of while a channel still fades it out goes when that channel is done.
//
// Every channel's gain moves over a few milliseconds instead of jumping: a
// loop may begin anywhere in its wave (a drone's cross-fade, a tail carried
// round) and a pause or a stop may come anywhere, and each would click. A
// one-shot starts at full gain, because it fades in within itself.
class ChannelMixer {
public:
    static constexpr int kRampMs = 10;

    ChannelMixer(int channels, int sampleRate, int outputChannels);

    int sampleRate() const { return rate_; }
    int outputChannels() const { return outputChannels_; }

    // Keeps `clip` as `name`, replacing and stopping a sound of that name.
    // False (and nothing kept) when it is empty or in another format (mono
    // is taken as it is).
    bool adopt(const std::string& name, PcmClip clip);
    // Bytes of samples kept for the sounds adopted (tests, figures).
    std::size_t heldBytes() const;
    // Stops the channels that play it; its samples go once they are silent.
    void release(const std::string& name);
    // Cuts whatever is still on the channel, even a stop's fade: its end
    // must not read as the new sound's.
    bool start(int channel, const std::string& name, bool loop, float volume);
    void setVolume(int channel, float volume);
    // Gently, the gain falls first and the channel holds its place where it
    // went silent; at once, it holds where it is.
    void pause(int channel, bool atOnce);
    void resume(int channel);
    // The gain falls, then the channel is free.
    void stop(int channel);
    // Still sounding, paused, or falling silent after a stop.
    bool fading(int channel) const;
    // A one-shot played to its end; a stop or a release is no end of its own.
    bool finished(int channel) const;

    // Fills `frames` interleaved frames of `out`.
    void mix(std::int16_t* out, int frames);
    // The mixing thread never frees samples (it may not wait on the heap's
    // lock): channels done with a sound let go of it here.
    void letGoOfIdle();

private:
    enum class State { Idle, Playing, Pausing, Paused, Stopping };
    struct Channel {
        State state = State::Idle;
        std::shared_ptr<const PcmClip> sound;
        std::size_t position = 0;  // in frames
        bool loop = false;
        bool finished = false;
        float volume = 1.0f;
        int level = 0;  // of the gain ramp, 0..rampFrames_
    };

    Channel* channel(int index);
    const Channel* channel(int index) const;
    void mixChannel(Channel& ch, float* sum, int frames);

    int rate_;
    int outputChannels_;
    int rampFrames_;
    std::map<std::string, std::shared_ptr<const PcmClip>> sounds_;
    std::vector<Channel> channels_;
    std::vector<float> sum_;  // made once, so mixing never allocates
};

}  // namespace engine
