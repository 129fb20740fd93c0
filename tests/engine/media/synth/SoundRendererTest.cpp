#include <gtest/gtest.h>

#include <cmath>

#include "SynthTestUtil.h"
#include "engine/media/audio/synth/NoiseSource.h"
#include "engine/media/audio/synth/SoftLimiter.h"

using engine::PcmClip;
using synthtest::render;

namespace {

constexpr const char* kNoisy = R"(peak -6
voice
  wave saw
  pitch 220 to 440 in 0.1
  vibrato 6 30
  env 0.01 0.2 0 0.05
voice
  wave noise
  filter bandpass 900
  env 0.01 0.2 0 0.05
)";

TEST(SoundRenderer, SameRecipeGivesTheSameSamples) {
    const PcmClip a = render(kNoisy);
    const PcmClip b = render(kNoisy);
    ASSERT_FALSE(a.samples.empty());
    EXPECT_EQ(a.samples, b.samples);

    // The noise comes from the seed, so another seed is other noise.
    const PcmClip other = render(std::string(kNoisy) + "  seed 99\n");
    EXPECT_NE(a.samples, other.samples);
}

TEST(SoundRenderer, NoiseSequenceIsPinned) {
    // The generator is integer arithmetic: these values hold on every machine,
    // so a clip never changes between builds.
    engine::NoiseSource noise(1);
    const std::uint32_t expected[] = {270369u, 67634689u, 2647435461u, 307599695u};
    for (std::uint32_t e : expected) EXPECT_EQ(noise.nextBits(), e);
}

TEST(SoundRenderer, PlaysTheWrittenPitch) {
    // A4 held for one second: 440 cycles, give or take the fade at either end.
    const PcmClip clip = render("tempo 60\nvoice\n  env 0.01 0 1 0.01\n  legato 1\n  notes A4:1\n");
    ASSERT_GE(clip.frames(), 48000u);
    EXPECT_NEAR(synthtest::risingCrossings(clip, 0, 48000), 440, 2);

    // A glide ends where it was told to: from 200 Hz up to 800 Hz in 0.5 s.
    const PcmClip glide =
        render("voice\n  pitch 200 to 800 in 0.5\n  env 0.001 0 1 0.01\n  hold 1\n");
    EXPECT_NEAR(synthtest::risingCrossings(glide, 28800, 48000), 320, 3);  // 0.6 s to 1 s

    // A hit (x) sounds the voice's own pitch.
    const PcmClip hit = render("tempo 60\nvoice\n  pitch 300\n  env 0.01 0 1 0.01\n  notes x:1\n");
    EXPECT_NEAR(synthtest::risingCrossings(hit, 0, 43200), 270, 2);  // 0.9 s held
}

TEST(SoundRenderer, NormalisesToTheRequestedPeak) {
    for (float db : {-3.0f, -12.0f}) {
        const PcmClip clip =
            render("peak " + std::to_string(db) + "\nvoice\n  gain 0.1\n  hold 0.2\n");
        EXPECT_NEAR(synthtest::decibels(synthtest::peak(clip) / 32767.0), db, 0.05) << db;
    }
}

TEST(SoundRenderer, NothingReachesFullScaleEvenWhenOverdriven) {
    // Three loud voices and no peak to tame them: the limiter rounds them off.
    const PcmClip clip = render(R"(voice
  wave square
  gain 4
  hold 0.3
voice
  wave saw
  gain 4
  hold 0.3
voice
  wave noise
  gain 4
  hold 0.3
)");
    EXPECT_LT(synthtest::peak(clip), 32767);
    EXPECT_GT(synthtest::peak(clip), 29000);

    // The limiter leaves quiet samples alone and never turns louder into quieter.
    EXPECT_EQ(engine::SoftLimiter::limit(0.5f), 0.5f);
    float last = 0.0f;
    for (float x = 0.8f; x < 20.0f; x *= 1.1f) {
        const float y = engine::SoftLimiter::limit(x);
        EXPECT_GE(y, last);
        EXPECT_LE(y, engine::SoftLimiter::kCeiling);
        EXPECT_EQ(engine::SoftLimiter::limit(-x), -y);
        last = y;
    }
}

TEST(SoundRenderer, OneShotsStartAndEndInSilence) {
    // A saw with an instant attack would click without the renderer's fades;
    // `length` cuts this one off in the middle of its sound.
    for (const char* text : {"voice\n  wave saw\n  env 0 0 1 0\n  hold 0.2\n",
                             "length 0.1\nvoice\n  wave square\n  hold 1\n"}) {
        const PcmClip clip = render(text);
        ASSERT_GT(clip.frames(), 100u) << text;
        for (int c = 0; c < 2; ++c) {
            EXPECT_LE(std::abs(clip.samples[c]), 64) << text;
            EXPECT_LE(std::abs(clip.samples[clip.samples.size() - 2 + c]), 64) << text;
        }
    }
    EXPECT_EQ(render("length 0.1\nvoice\n  hold 1\n").frames(), 4800u);
}

TEST(SoundRenderer, OneShotLastsAsLongAsItCanBeHeard) {
    // Starts 0.5 s in, held 0.2 s, released over 0.1 s: about 0.8 s in all,
    // and the silent end of the release is trimmed off.
    const PcmClip clip = render("voice\n  at 0.5\n  env 0.01 0 1 0.1\n  hold 0.2\n");
    EXPECT_GT(clip.seconds(), 0.75);
    EXPECT_LE(clip.seconds(), 0.8);
    EXPECT_EQ(
        synthtest::peak(PcmClip{48000, 2, {clip.samples.begin(), clip.samples.begin() + 40000}}),
        0);
}

TEST(SoundRenderer, PansBetweenTheChannels) {
    const PcmClip clip = render("voice\n  pan -1\n  hold 0.1\n");
    int left = 0;
    int right = 0;
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        left = std::max(left, std::abs(static_cast<int>(clip.samples[2 * i])));
        right = std::max(right, std::abs(static_cast<int>(clip.samples[2 * i + 1])));
    }
    EXPECT_GT(left, 10000);
    EXPECT_LE(right, 1);
}

constexpr const char* kTailLoop = R"(loop yes
tempo 120
bars 1
voice
  env 0.01 0.1 0.6 1.2
  notes r:3 E5:1
voice
  wave triangle
  env 0.005 0.3 0 0.5
  notes C4:1/2 G4:1/2
)";

TEST(SoundRenderer, LoopIsExactlyItsBars) {
    const PcmClip clip = render(kTailLoop);
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.frames(), 96000u);  // one 4/4 bar at 120 bpm: 2 s
    EXPECT_EQ(render(kTailLoop, 22050).frames(), 44100u);
}

TEST(SoundRenderer, LoopRepeatsLikeTheSameMusicPlayedOn) {
    // The last note rings on past the end of the bar. Played twice in a row,
    // the one-bar loop must sound exactly like two bars rendered in one go:
    // the ringing is carried over to the start instead of being cut off.
    const PcmClip once = render(kTailLoop);
    std::string twice(kTailLoop);
    twice.replace(twice.find("bars 1"), 6, "bars 2");
    const PcmClip longer = render(twice);
    ASSERT_EQ(longer.samples.size(), 2 * once.samples.size());
    const std::size_t n = once.samples.size();
    int worst = 0;
    for (std::size_t i = 0; i < n; ++i) {
        worst = std::max(worst, std::abs(longer.samples[n + i] - once.samples[i]));
    }
    EXPECT_LE(worst, 1);
    const synthtest::WrapSteps w = synthtest::wrapSteps(once);
    EXPECT_LE(w.wrap, w.nearby + 2);
}

TEST(SoundRenderer, DroneLoopWrapsWithoutAClick) {
    // Neither 113 Hz nor a 7.3 Hz tremolo fits a whole number of times into
    // 1.05 s, and noise never repeats; the loop must still join up smoothly.
    const PcmClip clip = render(R"(loop yes
length 1.05
peak -6
voice
  wave saw
  pitch 113
  tremolo 7.3 0.5
voice
  wave noise
  filter lowpass 400
  gain 0.5
)");
    ASSERT_EQ(clip.frames(), 50400u);
    const synthtest::WrapSteps w = synthtest::wrapSteps(clip);
    EXPECT_GT(w.nearby, 0);
    EXPECT_LE(w.wrap, w.nearby + 2);
}

TEST(SoundRenderer, ABadSampleRateGivesSilence) {
    EXPECT_TRUE(render("voice\n", 0).samples.empty());
    EXPECT_TRUE(render("voice\n", 10'000'000).samples.empty());
}

}  // namespace
