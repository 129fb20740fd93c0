/*
 * Drives a ChannelMixer by hand and compares the exact samples it writes. Each test adopts clips
 * under names, starts them on numbered channels, and calls mix for a chosen number of frames, so
 * that starts, stops and pauses land on known frames. Two flags are followed throughout: fading
 * tells whether a channel is still in use, finished whether a one-shot ran to its own end. Most
 * expected values come from rampedBy, which spells out the gain ramp frame by frame.
 */
#include "engine/media/audio/ChannelMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// At 1000 Hz the gain ramp is 10 frames long, short enough to spell out.
constexpr int kRate = 1000;
// At 1000 Hz a frame lasts one millisecond, so the ramp has as many frames as kRampMs has
// milliseconds.
constexpr int kRamp = kRate * ChannelMixer::kRampMs / 1000;

// Stereo with the right side the negative of the left, so that a mix-up of
// the interleaving shows.
PcmClip stereo(const std::vector<int>& left) {
    PcmClip clip;
    clip.sampleRate = kRate;
    clip.channels = 2;
    for (int v : left) {
        clip.samples.push_back(static_cast<std::int16_t>(v));
        clip.samples.push_back(static_cast<std::int16_t>(-v));
    }
    return clip;
}

// 10, 20, 30...: a frame's value tells where in the sound it came from.
std::vector<int> counting(int frames) {
    std::vector<int> v(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) v[static_cast<std::size_t>(i)] = 10 * (i + 1);
    return v;
}

// The sample at gain level/kRamp, rounded to the nearest integer. The division is done in double,
// as integers would cut off the fraction: 210 at level 9 of 10 gives 189.
int rampedBy(int value, int level) {
    return static_cast<int>(std::lround(value * static_cast<double>(level) / kRamp));
}

struct MixerTest : ::testing::Test {
    // Four channels, numbered 0 to 3, with stereo output.
    ChannelMixer mixer{4, kRate, 2};

    // The left side of the next `frames`, checking the right mirrors it.
    std::vector<int> mix(int frames) {
        // Filled with a value no test expects, so a frame the mixer leaves unwritten shows up,
        // silent ones included.
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
        mixer.mix(out.data(), frames);
        std::vector<int> left;
        for (int f = 0; f < frames; ++f) {
            const int l = out[static_cast<std::size_t>(2 * f)];
            const int r = out[static_cast<std::size_t>(2 * f + 1)];
            // The clamp is for a left sample of -32768, whose negative does not fit in 16 bits and
            // is expected as 32767.
            EXPECT_EQ(r, std::clamp(-l, -32768, 32767)) << "frame " << f;
            left.push_back(l);
        }
        return left;
    }
};

TEST_F(MixerTest, AOneShotPlaysItsSamplesAtItsVolumeThenReportsFinished) {
    struct Case {
        float volume;
        std::vector<int> heard;
    };
    const Case cases[] = {
        {1.0f, {100, 200, -300, 400, 0, 0}},
        {0.5f, {50, 100, -150, 200, 0, 0}},
        {0.0f, {0, 0, 0, 0, 0, 0}},
        {2.0f, {100, 200, -300, 400, 0, 0}},  // no louder than as made
    };
    ASSERT_TRUE(mixer.adopt("tap", stereo({100, 200, -300, 400})));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        ASSERT_TRUE(mixer.start(1, "tap", false, c.volume));
        // The sound has four frames and the mixes take three each, so its end falls inside the
        // second one and finished must turn true only there. The first frame is already at full
        // volume: a one-shot has no rise.
        std::vector<int> heard = mix(3);
        EXPECT_FALSE(mixer.finished(1));
        // True for a channel that is in use, even at a steady gain.
        EXPECT_TRUE(mixer.fading(1));
        const std::vector<int> rest = mix(3);
        heard.insert(heard.end(), rest.begin(), rest.end());
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(mixer.finished(1));
        EXPECT_FALSE(mixer.fading(1));
    }
}

TEST_F(MixerTest, ALoopWrapsSeamlesslyAndItsFirstPassRises) {
    const std::vector<int> wave = {100, 200, 300};
    ASSERT_TRUE(mixer.adopt("hum", stereo(wave)));
    ASSERT_TRUE(mixer.start(0, "hum", true, 1.0f));
    // Split unevenly, as the device's buffers fall anywhere in the wave.
    std::vector<int> heard;
    // Adds up to 24 frames, eight passes of the three-frame wave.
    for (int frames : {4, 7, 1, 12}) {
        const std::vector<int> part = mix(frames);
        heard.insert(heard.end(), part.begin(), part.end());
    }
    std::vector<int> expected;
    // The rise counts frames since the start, not the place in the wave, so it carries on across
    // the wraps: 10, 40, 90, then 40 for the second 100 at level 4. From the tenth frame on the
    // gain is full.
    for (int f = 0; f < 24; ++f) expected.push_back(rampedBy(wave[f % 3], std::min(f + 1, kRamp)));
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(mixer.finished(0));
    EXPECT_TRUE(mixer.fading(0));
}

TEST_F(MixerTest, AStopFallsToSilenceThenFreesTheChannelWithoutFinishing) {
    struct Case {
        const char* what;
        bool loop;
        int frames;    // of the sound
        int sounding;  // frames heard after the stop
    };
    // The loop falls through levels 9 to 1, nine audible frames, before it reaches zero. The
    // one-shot has played 12 of its 16 frames, so just four are left to hear: 900, 800, 700, 600.
    const Case cases[] = {
        {"a loop", true, 4, kRamp - 1},
        // Its end comes within the fall: still no end of its own.
        {"a one-shot", false, 16, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(mixer.adopt("s", stereo(std::vector<int>(c.frames, 1000))));
        ASSERT_TRUE(mixer.start(2, "s", c.loop, 1.0f));
        mix(12);  // past a loop's rise
        mixer.stop(2);
        EXPECT_TRUE(mixer.fading(2));
        std::vector<int> heard = mix(3);
        EXPECT_TRUE(mixer.fading(2));
        const std::vector<int> rest = mix(kRamp);
        heard.insert(heard.end(), rest.begin(), rest.end());
        std::vector<int> expected(kRamp + 3, 0);
        for (int f = 0; f < c.sounding; ++f) expected[f] = rampedBy(1000, kRamp - 1 - f);
        EXPECT_EQ(heard, expected);
        EXPECT_FALSE(mixer.fading(2));
        // A stop is never reported as finished, so a caller can tell it from a sound that ended by
        // itself.
        EXPECT_FALSE(mixer.finished(2));
    }
}

TEST_F(MixerTest, APausedChannelHoldsItsPlaceAndResumesFromIt) {
    struct Case {
        bool atOnce;
        int falling;  // frames heard after the pause
    };
    const std::vector<int> wave = counting(60);
    ASSERT_TRUE(mixer.adopt("tune", stereo(wave)));
    for (const Case c : {Case{false, kRamp - 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.atOnce ? "at once" : "gently");
        ASSERT_TRUE(mixer.start(0, "tune", false, 1.0f));
        mix(20);
        mixer.pause(0, c.atOnce);
        std::vector<int> expected(kRamp + 5, 0);
        // The sound moves on while it falls: the first frame after the pause is wave[20], 210 at
        // level 9, heard as 189.
        for (int f = 0; f < c.falling; ++f) expected[f] = rampedBy(wave[20 + f], kRamp - 1 - f);
        EXPECT_EQ(mix(kRamp + 5), expected);
        EXPECT_TRUE(mixer.fading(0));  // paused, not free
        EXPECT_FALSE(mixer.finished(0));

        mixer.resume(0);
        // The place is held right after the last audible frame: 29 for the gentle pause, 20 for
        // the one at once. The resume then rises from level 1, so the first sample is 300 at a
        // tenth, 30, or 210 at a tenth, 21.
        const int held = 20 + c.falling;
        expected.assign(12, 0);
        for (int f = 0; f < 12; ++f) expected[f] = rampedBy(wave[held + f], std::min(f + 1, kRamp));
        EXPECT_EQ(mix(12), expected);
        mixer.stop(0);
    }
}

TEST_F(MixerTest, AResumeDuringAGentlePauseRisesFromWhereTheGainHadFallen) {
    ASSERT_TRUE(mixer.adopt("hum", stereo(std::vector<int>(100, 1000))));
    ASSERT_TRUE(mixer.start(0, "hum", false, 1.0f));
    // Paused straight after the start, which works here because a one-shot begins at full gain.
    // The three frames below are heard at levels 9, 8 and 7.
    mixer.pause(0, false);
    mix(3);  // down to 7/10
    mixer.resume(0);
    // The rise goes on from level 7 to 8; starting over from level 1 would give 100 first, an
    // audible dip.
    EXPECT_EQ(mix(4), (std::vector<int>{800, 900, 1000, 1000}));
}

TEST_F(MixerTest, LoudChannelsSaturateInsteadOfWrapping) {
    struct Case {
        int sample;
        float volume;
        std::int16_t left, right;
    };
    // Two channels add up: 30000 twice is 60000, held at 32767, where plain 16-bit wrapping would
    // give -5536. The last case halves each to 10000 and stays in range, so it must come through
    // unchanged.
    for (const Case c : {Case{30000, 1.0f, 32767, -32768}, Case{-30000, 1.0f, -32768, 32767},
                         Case{20000, 0.5f, 20000, -20000}}) {
        SCOPED_TRACE(c.sample);
        ASSERT_TRUE(mixer.adopt("loud", stereo({c.sample, c.sample})));
        ASSERT_TRUE(mixer.start(0, "loud", false, c.volume));
        ASSERT_TRUE(mixer.start(3, "loud", false, c.volume));
        // Read directly rather than through mix(), whose mirror check would expect -32767 on the
        // right where the mixer saturates to -32768.
        std::vector<std::int16_t> out(4);
        mixer.mix(out.data(), 2);
        EXPECT_EQ(out, (std::vector<std::int16_t>{c.left, c.right, c.left, c.right}));
    }
}

TEST_F(MixerTest, ReleasingASoundStopsTheChannelsThatPlayIt) {
    ASSERT_TRUE(mixer.adopt("gone", stereo(std::vector<int>(4, 1000))));
    ASSERT_TRUE(mixer.adopt("kept", stereo(std::vector<int>(4, 100))));
    ASSERT_TRUE(mixer.start(0, "gone", true, 1.0f));
    ASSERT_TRUE(mixer.start(1, "kept", true, 1.0f));
    mix(kRamp);
    // The name is gone at once, as the refused start shows, but the channel still fades out. The
    // four-frame loop wraps during that fall, so its samples have to outlast the release.
    mixer.release("gone");
    EXPECT_FALSE(mixer.start(2, "gone", false, 1.0f));
    std::vector<int> expected;
    // The two channels add up: 900 + 100 in the first frame, 100 + 100 in the ninth, then the kept
    // loop alone.
    for (int f = 0; f < kRamp + 2; ++f)
        expected.push_back(f < kRamp - 1 ? rampedBy(1000, kRamp - 1 - f) + 100 : 100);
    EXPECT_EQ(mix(kRamp + 2), expected);
    EXPECT_FALSE(mixer.fading(0));
    EXPECT_FALSE(mixer.finished(0));
    EXPECT_TRUE(mixer.fading(1));
    // Letting go of idle sounds must leave alone the one a channel still plays.
    mixer.letGoOfIdle();
    EXPECT_EQ(mix(1), std::vector<int>{100});
}

TEST_F(MixerTest, AdoptingANameAgainReplacesTheSoundAndStopsTheOld) {
    ASSERT_TRUE(mixer.adopt("s", stereo(std::vector<int>(40, 1000))));
    ASSERT_TRUE(mixer.start(0, "s", false, 1.0f));
    // The channel that plays the old samples fades out on them; only a later start hears the new
    // ones.
    ASSERT_TRUE(mixer.adopt("s", stereo({7, 8, 9})));
    EXPECT_TRUE(mixer.fading(0));
    mix(kRamp);
    EXPECT_FALSE(mixer.fading(0));
    EXPECT_FALSE(mixer.finished(0));
    ASSERT_TRUE(mixer.start(0, "s", false, 1.0f));
    EXPECT_EQ(mix(4), (std::vector<int>{7, 8, 9, 0}));
}

TEST_F(MixerTest, StartingCutsASoundStillFadingOnTheChannel) {
    ASSERT_TRUE(mixer.adopt("old", stereo(std::vector<int>(40, 1000))));
    ASSERT_TRUE(mixer.adopt("new", stereo({100, 200})));
    ASSERT_TRUE(mixer.start(0, "old", false, 1.0f));
    mix(2);
    mixer.stop(0);
    ASSERT_TRUE(mixer.start(0, "new", false, 1.0f));
    // Had the old sound kept fading underneath, its 900 would be added to the first 100.
    EXPECT_EQ(mix(3), (std::vector<int>{100, 200, 0}));
    EXPECT_TRUE(mixer.finished(0));
}

// A sound made in the middle is the same on both sides: it is kept once,
// and heard exactly as made, as is one made in a single channel.
TEST_F(MixerTest, ASoundAlikeOnBothSidesIsKeptOnceAndHeardOnBoth) {
    PcmClip middle;
    middle.sampleRate = kRate;
    middle.channels = 2;
    middle.samples = {100, 100, -200, -200, 300, 300};
    PcmClip single = middle;
    single.channels = 1;
    single.samples = {100, -200, 300};
    for (const PcmClip& clip : {middle, single}) {
        ASSERT_TRUE(mixer.adopt("hum", clip));
        // Both clips end up as three samples, six bytes. The second pass adopts the same name, so
        // it replaces the first instead of adding to it.
        EXPECT_EQ(mixer.heldBytes(), 3 * sizeof(std::int16_t));
        ASSERT_TRUE(mixer.start(2, "hum", false, 0.5f));
        std::vector<std::int16_t> out(8, 12345);
        mixer.mix(out.data(), 4);
        EXPECT_EQ(out, (std::vector<std::int16_t>{50, 50, -100, -100, 150, 150, 0, 0}));
        EXPECT_TRUE(mixer.finished(2));
    }
    ASSERT_TRUE(mixer.adopt("wide", stereo({100, 200})));
    EXPECT_EQ(mixer.heldBytes(), (3 + 4) * sizeof(std::int16_t)) << "two sides kept as they are";
}

TEST_F(MixerTest, RefusesWhatItCannotPlay) {
    // Six samples are two whole frames of three channels, so the refusal is about the channel
    // count and not about a broken frame.
    PcmClip three = stereo({1, 2, 3});
    three.channels = 3;
    PcmClip faster = stereo({1, 2});
    faster.sampleRate = 2 * kRate;
    EXPECT_FALSE(mixer.adopt("empty", stereo({})));
    EXPECT_FALSE(mixer.adopt("three", three));
    EXPECT_FALSE(mixer.adopt("faster", faster));
    ASSERT_TRUE(mixer.adopt("ok", stereo({1, 2})));
    // A refused adopt leaves nothing behind under its name, so starting it fails just like a name
    // never heard of.
    EXPECT_FALSE(mixer.start(0, "empty", false, 1.0f));
    EXPECT_FALSE(mixer.start(0, "unknown", false, 1.0f));
    EXPECT_FALSE(mixer.start(-1, "ok", false, 1.0f));
    EXPECT_FALSE(mixer.start(4, "ok", false, 1.0f));
    // Channels out of range are ignored, never touched.
    mixer.stop(4);
    mixer.pause(-1, true);
    EXPECT_FALSE(mixer.fading(4));
    EXPECT_FALSE(mixer.finished(-1));
}

}  // namespace
}  // namespace engine
