/*
 * Builds a WAV file in one byte vector: a header written field by field, least significant byte
 * first, then the samples. The clip's length is settled before the first byte goes out, because
 * both size fields in the header depend on it. An empty clip gives a header alone, with a data
 * size of zero.
 */
#include "engine/media/audio/synth/WavEncoder.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> WavEncoder::encode(const PcmClip& clip) {
    const std::uint32_t channels = static_cast<std::uint32_t>(std::clamp(clip.channels, 1, 8));
    const std::uint32_t rate = static_cast<std::uint32_t>(std::clamp(clip.sampleRate, 1, 768000));
    // Whole frames only, and no more than a RIFF size field can describe.
    constexpr std::size_t kMaxData = std::numeric_limits<std::uint32_t>::max() - kHeaderSize;
    // A trailing partial frame is cut off: 7 samples in stereo become 6.
    std::size_t count = clip.samples.size() - clip.samples.size() % channels;
    count = std::min(count, kMaxData / 2 / channels * channels);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(count * 2);

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and the size field, 8 of the 44 header bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);  // size of the format block
    put16(out, 1);   // integer PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);  // bytes per second
    put16(out, channels * 2);         // bytes per frame
    put16(out, 16);                   // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    out.resize(kHeaderSize + dataBytes);
    std::uint8_t* data = out.data() + kHeaderSize;
    for (std::size_t i = 0; i < count; ++i) {
        // Going through unsigned keeps the bit pattern, so -2 becomes 0xFFFE and is stored as FE
        // FF.
        const auto v = static_cast<std::uint16_t>(clip.samples[i]);
        data[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        data[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    return out;
}

}  // namespace engine
