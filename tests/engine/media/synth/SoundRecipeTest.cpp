/*
 * Checks that recipe text turns into the right settings, voices and notes, and that bad text is
 * refused with a message naming its line. The recipe tests that expect success go through the
 * local parse() helper and look inside the result only after asserting that it holds one. Note
 * names are checked on their own against frequencies in hertz. The refusals are one parameterised
 * test fed from a table, where a row gives the text, the expected line and a piece of the expected
 * message.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/media/audio/synth/NoteName.h"
#include "engine/media/audio/synth/SoundRecipe.h"

using engine::FilterMode;
using engine::SoundRecipe;
using engine::Waveform;

namespace {

// Uses EXPECT because ASSERT returns void and cannot stand in a function with a result. A failed
// parse therefore still returns, with an empty optional.
std::optional<SoundRecipe> parse(std::string_view text) {
    std::string error;
    auto recipe = SoundRecipe::parse(text, error);
    EXPECT_TRUE(recipe.has_value()) << error;
    return recipe;
}

TEST(SoundRecipe, ReadsEveryKeywordOfAFullRecipe) {
    const auto recipe = parse(R"(# a chime
loop yes
tempo 120
meter 3
bars 2
peak -6

voice lead   # the tune
  wave saw
  pitch 300 to 600 in 0.1 to 450 in 0.2
  bend -2 in 0.05
  detune 5
  filter bandpass 800 to 2000 in 0.3
  resonance 2
  env 0.01 0.2 0.5 0.3
  hold 0.4
  gain 0.5
  pan -0.5
  at 0.25
  vibrato 5 20 0.1
  tremolo 8 0.3
  legato 0.7
  seed 42
  notes C4:1 r:1/2 E4+G4:1/2 x:1 | A4:3
voice
  wave noise
)");
    ASSERT_TRUE(recipe);
    const SoundRecipe::Settings& s = recipe->settings();
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.tempo, 120.0f);
    EXPECT_EQ(s.meter, 3);
    EXPECT_EQ(s.bars, 2);
    EXPECT_EQ(s.peakDb, -6.0f);
    // Two bars of 3 beats make 6 beats, and a beat at tempo 120 lasts 0.5 s, so the loop is 3 s.
    EXPECT_DOUBLE_EQ(recipe->loopSeconds(), 3.0);

    ASSERT_EQ(recipe->voices().size(), 2u);
    const engine::VoiceRecipe& v = recipe->voices()[0];
    EXPECT_EQ(v.label, "lead");
    EXPECT_EQ(v.line, 8);
    EXPECT_EQ(v.wave, Waveform::Saw);
    EXPECT_EQ(v.pitch.start(), 300.0f);
    ASSERT_EQ(v.pitch.segments().size(), 2u);
    EXPECT_EQ(v.pitch.end(), 450.0f);
    // Halfway through the first 0.1 s segment the ratio glide gives about 424.3 Hz, where a linear
    // one would give 450.
    EXPECT_NEAR(v.pitch.valueAt(0.05), std::sqrt(300.0 * 600.0), 0.01);  // glides by ratio
    EXPECT_EQ(v.pitch.valueAt(5.0), 450.0f);
    EXPECT_EQ(v.bendSemitones, -2.0f);
    EXPECT_EQ(v.filter, FilterMode::BandPass);
    EXPECT_EQ(v.cutoff.end(), 2000.0f);
    EXPECT_EQ(v.resonance, 2.0f);
    EXPECT_EQ(v.envelope.sustain, 0.5f);
    EXPECT_EQ(v.envelope.release, 0.3f);
    EXPECT_EQ(v.vibratoDelay, 0.1f);
    EXPECT_EQ(v.tremoloDepth, 0.3f);
    EXPECT_EQ(v.legato, 0.7f);
    EXPECT_EQ(v.seed, 42u);
    EXPECT_EQ(v.pan, -0.5f);
    EXPECT_EQ(v.at, 0.25f);

    // Rests leave gaps; a chord is one step; x is a hit on the voice's own pitch.
    ASSERT_EQ(v.notes.size(), 4u);
    // C4 takes beat 0 to 1 and the rest half a beat, so the chord starts at 1.5. It ends at 2, x
    // fills 2 to 3, and A4 starts the second bar at 3 and runs to 6.
    EXPECT_DOUBLE_EQ(v.notes[1].beat, 1.5);
    ASSERT_EQ(v.notes[1].pitches.size(), 2u);
    EXPECT_NEAR(v.notes[1].pitches[0], 329.63, 0.01);
    // A hit is stored as the pitch 0, which no note name in these tests gives.
    EXPECT_EQ(v.notes[2].pitches, std::vector<float>{0.0f});
    EXPECT_DOUBLE_EQ(v.notes[3].beat, 3.0);
    EXPECT_DOUBLE_EQ(v.sequenceBeats, 6.0);

    // A voice without a name is labelled by its position, counted from 1.
    EXPECT_EQ(recipe->voices()[1].label, "2");
}

TEST(SoundRecipe, HashStartsACommentOnlyAtTheStartOfAWord) {
    // The # in C#5 is inside a word and stays part of the note; the one after a space starts the
    // comment. The line also ends in \r\n, so the carriage return must do no harm.
    const auto recipe = parse("tempo 60\nvoice\n  notes C#5:1 Db5:1 # two names, one note\r\n");
    ASSERT_TRUE(recipe);
    const auto& notes = recipe->voices()[0].notes;
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_FLOAT_EQ(notes[0].pitches[0], notes[1].pitches[0]);
}

TEST(NoteName, MapsNamesToEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        float hz;
    };
    // Twelve equal steps double the frequency from A4 = 440 Hz. C#5 is four semitones up: 440 *
    // 2^(4/12) = 554.365.
    const Case cases[] = {{"A4", 440.0f},    {"C4", 261.626f}, {"A0", 27.5f},   {"C#5", 554.365f},
                          {"Bb3", 233.082f}, {"B3", 246.942f}, {"C8", 4186.01f}};
    for (const Case& c : cases) {
        const auto hz = engine::NoteName::frequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        EXPECT_NEAR(*hz, c.hz, 0.01f) << c.name;
    }
    // A name is one capital A to G, an optional # or b, and a single octave digit, with nothing
    // after it.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "Ax4", "A10", "A-1", "A4 "}) {
        EXPECT_FALSE(engine::NoteName::frequency(bad)) << bad;
    }
}

struct ErrorCase {
    const char* what;
    const char* text;
    int line;
    const char* mentions;
};

class SoundRecipeErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(SoundRecipeErrors, NameTheLineAndTheProblem) {
    const ErrorCase& c = GetParam();
    std::string error;
    EXPECT_FALSE(SoundRecipe::parse(c.text, error)) << c.what;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
        << c.what << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundRecipeErrors,
    testing::Values(
        ErrorCase{"unknown keyword", "voice\n  wave sine\n  wiggle 3\n", 3, "'wiggle'"},
        ErrorCase{"voice keyword before a voice", "# hi\nwave sine\n", 2, "'wave'"},
        ErrorCase{"clip keyword inside a voice", "voice\ntempo 90\n", 2, "before the first voice"},
        ErrorCase{"not a number", "voice\n  gain loud\n", 2, "'loud'"},
        ErrorCase{"number out of range", "voice\n  gain 9\n", 2, "out of range"},
        ErrorCase{"not finite", "voice\n  gain nan\n", 2, "number"},
        ErrorCase{"too few values", "voice\n  env 0.1 0.2 0.3\n", 2, "ATTACK DECAY"},
        ErrorCase{"unknown wave", "voice\n  wave pulse\n", 2, "'pulse'"},
        ErrorCase{"given twice", "voice\n  wave sine\n\n  wave saw\n", 4, "first on line 2"},
        ErrorCase{"broken glide", "voice\n  pitch 400 to 800\n", 2, "to VALUE in SECONDS"},
        ErrorCase{"bad note", "tempo 90\nvoice\n  notes C4:1 H4:1\n", 3, "'H4:1'"},
        ErrorCase{"bad length", "tempo 90\nvoice\n  notes C4:0\n", 3, "out of range"},
        ErrorCase{"bad fraction", "tempo 90\nvoice\n  notes C4:1/0\n", 3, "'1/0'"},
        ErrorCase{"short bar", "tempo 90\nvoice\n  notes C4:4 | D4:4 | E4:3\n", 3, "bar 3"},
        ErrorCase{"notes without tempo", "voice\n  wave sine\nvoice\n  notes C4:1\n", 3, "tempo"},
        ErrorCase{"notes that do not fill the loop",
                  "loop yes\ntempo 90\nbars 1\nvoice\n  notes C4:3\n", 4, "does not divide"},
        ErrorCase{"loop of no length", "loop yes\nvoice\n", 2, "'bars' or 'length'"},
        ErrorCase{"loop with notes but no bars",
                  "loop yes\nlength 2\ntempo 90\nvoice\n  notes C4:1\n", 4, "needs 'bars'"},
        ErrorCase{"loop given two lengths", "loop yes\ntempo 90\nbars 1\nlength 2\nvoice\n", 4,
                  "not both"},
        ErrorCase{"a loop that is far too long", "loop yes\ntempo 20\nbars 64\nvoice\n", 3,
                  "more than 30"},
        ErrorCase{"a one-shot that is far too long", "voice\n  hold 29\n  env 0 0 1 5\n", 1,
                  "longer than 30"},
        ErrorCase{"no voice at all", "# nothing here\npeak -6\n", 2, "no voice"},
        ErrorCase{"not text", "\x01\x02\xff\xfe\n", 1, "unknown keyword"}),
    [](const testing::TestParamInfo<ErrorCase>& info) {
        std::string name;
        // Test names may not hold spaces or punctuation, so "not a number" becomes "not_a_number".
        // Two rows must not end up with the same name.
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(*p) ? *p : '_';
        return name;
    });

}  // namespace
