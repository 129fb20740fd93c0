#include "engine/media/audio/ChannelMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frames summed at a time; the device asks for 512 at once.
constexpr int kBlockFrames = 256;

bool channelsAlike(const PcmClip& clip) {
    if (clip.channels != 2) return false;
    for (std::size_t i = 0; i + 1 < clip.samples.size(); i += 2) {
        if (clip.samples[i] != clip.samples[i + 1]) return false;
    }
    return true;
}

}  // namespace

ChannelMixer::ChannelMixer(int channels, int sampleRate, int outputChannels)
    : rate_(sampleRate),
      outputChannels_(std::max(1, outputChannels)),
      rampFrames_(std::max(1, sampleRate * kRampMs / 1000)),
      channels_(static_cast<std::size_t>(std::max(0, channels))),
      sum_(static_cast<std::size_t>(kBlockFrames * outputChannels_)) {}

ChannelMixer::Channel* ChannelMixer::channel(int index) {
    if (index < 0 || index >= static_cast<int>(channels_.size())) return nullptr;
    return &channels_[static_cast<std::size_t>(index)];
}

const ChannelMixer::Channel* ChannelMixer::channel(int index) const {
    return const_cast<ChannelMixer*>(this)->channel(index);
}

bool ChannelMixer::adopt(const std::string& name, PcmClip clip) {
    release(name);
    if (clip.sampleRate != rate_ || (clip.channels != outputChannels_ && clip.channels != 1) ||
        clip.frames() == 0) {
        return false;
    }
    // Most sounds are made in the middle, the same on both sides: one side
    // is half the memory and sounds exactly the same.
    if (channelsAlike(clip)) {
        for (std::size_t i = 0; i < clip.frames(); ++i) clip.samples[i] = clip.samples[2 * i];
        clip.samples.resize(clip.frames());
        clip.samples.shrink_to_fit();
        clip.channels = 1;
    }
    sounds_[name] = std::make_shared<const PcmClip>(std::move(clip));
    return true;
}

std::size_t ChannelMixer::heldBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, sound] : sounds_) bytes += sound->samples.size() * sizeof(std::int16_t);
    return bytes;
}

void ChannelMixer::release(const std::string& name) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
        if (channels_[static_cast<std::size_t>(i)].sound == it->second) stop(i);
    }
    sounds_.erase(it);
}

bool ChannelMixer::start(int index, const std::string& name, bool loop, float volume) {
    Channel* ch = channel(index);
    if (!ch) return false;
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return false;
    ch->state = State::Playing;
    ch->sound = it->second;
    ch->position = 0;
    ch->loop = loop;
    ch->finished = false;
    ch->volume = std::clamp(volume, 0.0f, 1.0f);
    // A loop cannot fade in within itself without a dip on every pass, so
    // its first pass rises here.
    ch->level = loop ? 0 : rampFrames_;
    return true;
}

void ChannelMixer::setVolume(int index, float volume) {
    if (Channel* ch = channel(index)) ch->volume = std::clamp(volume, 0.0f, 1.0f);
}

void ChannelMixer::pause(int index, bool atOnce) {
    Channel* ch = channel(index);
    if (!ch) return;
    if (!atOnce) {
        if (ch->state == State::Playing) ch->state = State::Pausing;
        return;
    }
    // At once means nothing more is heard now (the app leaves the screen and
    // its frames stop), a stop's fade included.
    if (ch->state == State::Playing || ch->state == State::Pausing) {
        ch->state = State::Paused;
        ch->level = 0;  // rises again on resuming
    } else if (ch->state == State::Stopping) {
        ch->state = State::Idle;
    }
}

void ChannelMixer::resume(int index) {
    Channel* ch = channel(index);
    // A pause not yet silent turns back from the gain it has reached.
    if (ch && (ch->state == State::Pausing || ch->state == State::Paused)) {
        ch->state = State::Playing;
    }
}

void ChannelMixer::stop(int index) {
    Channel* ch = channel(index);
    if (!ch) return;
    ch->finished = false;
    if (ch->state == State::Playing || ch->state == State::Pausing) {
        ch->state = State::Stopping;
    } else if (ch->state == State::Paused) {
        ch->state = State::Idle;  // silent already
    }
}

bool ChannelMixer::fading(int index) const {
    const Channel* ch = channel(index);
    return ch && ch->state != State::Idle;
}

bool ChannelMixer::finished(int index) const {
    const Channel* ch = channel(index);
    return ch && ch->finished;
}

void ChannelMixer::letGoOfIdle() {
    for (Channel& ch : channels_) {
        if (ch.state == State::Idle) ch.sound.reset();
    }
}

void ChannelMixer::mix(std::int16_t* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kBlockFrames);
        const std::size_t count = static_cast<std::size_t>(n * outputChannels_);
        std::fill_n(sum_.begin(), count, 0.0f);
        for (Channel& ch : channels_) {
            if (ch.state != State::Idle && ch.state != State::Paused)
                mixChannel(ch, sum_.data(), n);
        }
        for (std::size_t i = 0; i < count; ++i) {
            // Saturates: a sum that wraps round is a loud crack, a clipped
            // peak is barely heard.
            out[i] =
                static_cast<std::int16_t>(std::lround(std::clamp(sum_[i], -32768.0f, 32767.0f)));
        }
        out += count;
        frames -= n;
    }
}

void ChannelMixer::mixChannel(Channel& ch, float* sum, int frames) {
    const std::int16_t* samples = ch.sound->samples.data();
    const std::size_t length = ch.sound->frames();
    const int width = outputChannels_;
    // A mono sound sounds the same in every output channel.
    const std::size_t stride = ch.sound->channels == 1 ? 1 : static_cast<std::size_t>(width);
    const float ramp = static_cast<float>(rampFrames_);
    for (int f = 0; f < frames; ++f) {
        if (ch.state == State::Playing) {
            ch.level = std::min(ch.level + 1, rampFrames_);
        } else {
            ch.level = std::max(ch.level - 1, 0);
            if (ch.level == 0) {
                // Silent: the place is kept for resuming, or the channel is free.
                ch.state = ch.state == State::Pausing ? State::Paused : State::Idle;
                return;
            }
        }
        const float gain = ch.volume * static_cast<float>(ch.level) / ramp;
        const std::int16_t* frame = samples + ch.position * stride;
        for (int c = 0; c < width; ++c) {
            sum[f * width + c] += static_cast<float>(frame[stride == 1 ? 0 : c]) * gain;
        }
        if (++ch.position < length) continue;
        ch.position = 0;
        if (!ch.loop) {
            ch.finished = ch.state != State::Stopping;
            ch.state = State::Idle;
            return;
        }
    }
}

}  // namespace engine
