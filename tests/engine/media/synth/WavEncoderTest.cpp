/*
 * Encodes small clips and reads the resulting bytes back at fixed offsets. The helpers put
 * little-endian fields together byte by byte, so the checks do not depend on the byte order of the
 * machine. One test walks through the header and samples of well-formed clips; the other covers
 * clips with a partial frame, no samples or impossible settings.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/media/audio/synth/WavEncoder.h"

using engine::PcmClip;
using engine::WavEncoder;

namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened before its shift because a byte promotes to int, and 0x80 or more
    // shifted by 24 does not fit there. The caller must make sure that four bytes exist at this
    // offset.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

TEST(WavEncoder, WritesACanonicalPcmHeaderAndLittleEndianSamples) {
    struct Case {
        int sampleRate;
        int channels;
    };
    for (const Case c : {Case{48000, 2}, Case{22050, 1}}) {
        PcmClip clip;
        clip.sampleRate = c.sampleRate;
        clip.channels = c.channels;
        clip.samples = {1, -2, 0x1234, -32767};
        const std::vector<std::uint8_t> wav = WavEncoder::encode(clip);
        ASSERT_EQ(wav.size(), 44u + 8u);
        EXPECT_EQ(tag(wav, 0), "RIFF");
        // The RIFF size leaves out its own field and the tag before it: 52 - 8 = 44.
        EXPECT_EQ(read32(wav, 4), wav.size() - 8);
        EXPECT_EQ(tag(wav, 8), "WAVE");
        EXPECT_EQ(tag(wav, 12), "fmt ");
        EXPECT_EQ(read32(wav, 16), 16u);
        EXPECT_EQ(read16(wav, 20), 1u);  // integer PCM
        EXPECT_EQ(read16(wav, 22), c.channels);
        EXPECT_EQ(read32(wav, 24), static_cast<std::uint32_t>(c.sampleRate));
        // Bytes per second: 48000 * 2 * 2 = 192000 for the stereo case, 22050 * 1 * 2 = 44100 for
        // the mono one.
        EXPECT_EQ(read32(wav, 28), static_cast<std::uint32_t>(c.sampleRate * c.channels * 2));
        EXPECT_EQ(read16(wav, 32), c.channels * 2);
        EXPECT_EQ(read16(wav, 34), 16u);
        EXPECT_EQ(tag(wav, 36), "data");
        EXPECT_EQ(read32(wav, 40), 8u);
        EXPECT_EQ(read16(wav, 44), 1u);
        EXPECT_EQ(read16(wav, 46), 0xFFFEu);
        // The third sample, 0x1234, starts at 44 + 2 * 2 = 48 with its low byte first.
        EXPECT_EQ(wav[48], 0x34);
        EXPECT_EQ(wav[49], 0x12);
        EXPECT_EQ(read16(wav, 50), 0x8001u);
    }
}

TEST(WavEncoder, KeepsWholeFramesAndSurvivesOddClips) {
    PcmClip ragged;
    ragged.samples = {1, 2, 3};  // stereo with half a frame at the end
    // Only the one whole frame is written: 2 channels * 2 bytes = 4.
    EXPECT_EQ(read32(WavEncoder::encode(ragged), 40), 4u);

    const std::vector<std::uint8_t> empty = WavEncoder::encode(PcmClip{});
    ASSERT_EQ(empty.size(), WavEncoder::kHeaderSize);
    EXPECT_EQ(read32(empty, 40), 0u);

    PcmClip broken;
    broken.channels = 0;
    broken.sampleRate = -5;
    broken.samples = {7, 8};
    const std::vector<std::uint8_t> wav = WavEncoder::encode(broken);
    EXPECT_GE(read16(wav, 22), 1u);
    EXPECT_GE(read32(wav, 24), 1u);
}

}  // namespace
