#include "engine/media/audio/DeviceAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// A sound made at another rate or channel count is converted once when the
// device takes it; the mixer then plays it as it is.
TEST(DeviceAudioBackend, ConvertsASoundToTheDevicesFormatWholly) {
    struct Case {
        int rate;
        int channels;
        std::size_t frames;
        std::size_t converted;
    };
    for (const Case c : {Case{24000, 1, 2400, 4800}, Case{44100, 2, 4410, 4800},
                         Case{48000, 1, 480, 480}, Case{1000, 1, 50, 2400}}) {
        SCOPED_TRACE(c.rate);
        PcmClip made;
        made.sampleRate = c.rate;
        made.channels = c.channels;
        made.samples.assign(c.frames * static_cast<std::size_t>(c.channels), 8000);
        const PcmClip out = DeviceAudioBackend::convert(made, 48000, 2);
        EXPECT_EQ(out.sampleRate, 48000);
        EXPECT_EQ(out.channels, 2);
        ASSERT_EQ(out.samples.size(), 2 * c.converted);  // the last frames too
        // The resampler's filter rings a little at either end, over more
        // frames the more it raises the rate.
        const std::size_t ends = out.frames() / 8;
        for (std::size_t f = ends; f + ends < out.frames(); ++f) {
            ASSERT_EQ(out.samples[2 * f], out.samples[2 * f + 1]) << "frame " << f;
            ASSERT_LE(std::abs(out.samples[2 * f] - 8000), 80) << "frame " << f;
        }
    }
    EXPECT_EQ(DeviceAudioBackend::convert(PcmClip{}, 48000, 2).frames(), 0u);
}

}  // namespace
}  // namespace engine
