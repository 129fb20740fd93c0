/*
 * Holds the sound recipes in the asset folder to common rules of presence, loudness, looping,
 * length and tone. All of them are rendered once before the first test, and the errors logged
 * meanwhile are kept for a test to report. The tests then read the finished clips from one shared
 * library, and most walk its list of names, so a new recipe is covered as soon as it is in the
 * folder. Which rules apply depends on the clip's loop flag and on whether its name ends in
 * "Music".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "SynthTestUtil.h"
#include "engine/media/audio/synth/SoundLibrary.h"
#include "engine/media/audio/synth/StateVariableFilter.h"

using engine::PcmClip;
using engine::SoundLibrary;

namespace {

std::string soundFolder() {
    // An environment variable that is set but empty counts as unset. Without a usable value the
    // path is "assets/sound", relative to the working directory.
    const char* assets = std::getenv("TT_ASSET_DIR");
    return std::string(assets && *assets ? assets : "assets") + "/sound";
}

bool isMusic(const std::string& name) {
    // The length test comes first because size() - 5 is unsigned and would wrap round for a
    // shorter name. A name that is just "Music" does not count either.
    return name.size() > 5 && name.compare(name.size() - 5, 5, "Music") == 0;
}

// Share of the clip's energy above 5 kHz, where bright sounds turn shrill.
double highShare(const PcmClip& clip) {
    engine::StateVariableFilter a(engine::FilterMode::HighPass, clip.sampleRate, 0.707f);
    // A second filter in series makes the cut steeper, so strong sound a little below 5 kHz adds
    // less to the high share.
    engine::StateVariableFilter b(engine::FilterMode::HighPass, clip.sampleRate, 0.707f);
    a.setCutoff(5000.0f);
    b.setCutoff(5000.0f);
    double high = 0.0;
    double all = 0.0;
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        // Samples are interleaved, left at 2 * i and right at 2 * i + 1. Their average is
        // measured, so whatever is opposite in the two channels cancels out of both sums.
        const float mid = 0.5f * (clip.samples[2 * i] + clip.samples[2 * i + 1]);
        const float h = b.process(a.process(mid));
        high += double(h) * h;
        all += double(mid) * mid;
    }
    // A silent or empty clip has no energy at all. Returning 0 avoids 0 / 0, whose NaN would fail
    // the comparison in the caller.
    return all > 0.0 ? high / all : 0.0;
}

// Every shipped recipe, rendered once for the whole suite.
class ShippedSounds : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The capture starts before the library is built, so errors from reading the folder are
        // caught as well as those from rendering. The messages are copied out before it is
        // deleted, and later log output is no longer collected.
        log_ = new synthtest::LogCapture;
        library_ = new SoundLibrary(soundFolder());
        library_->renderAll();
        errors_ = log_->errors;
        delete log_;
        log_ = nullptr;
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }

    // These are static because the framework makes a new fixture object for each test, while the
    // rendered library has to last through the whole suite.
    static synthtest::LogCapture* log_;
    static SoundLibrary* library_;
    static std::vector<std::string> errors_;
};

synthtest::LogCapture* ShippedSounds::log_ = nullptr;
SoundLibrary* ShippedSounds::library_ = nullptr;
std::vector<std::string> ShippedSounds::errors_;

TEST_F(ShippedSounds, EveryClipTheGameNamesIsThere) {
    const char* needed[] = {"buttonClick",
                            "itemClick",
                            "placementSound",
                            "leftPanelClick",
                            "bottomPanelClick",
                            "popUpSound",
                            "typeSound",
                            "okClick",
                            "titleClipPopSound",
                            "playClipSound",
                            "soundOnPlay",
                            "selectSound",
                            "coinSound",
                            "coinRewardedSound",
                            "unlockSound",
                            "completeSound",
                            "endSound",
                            "taskCompleteSound",
                            "correctSound",
                            "cleaningTaskSound",
                            "trashSound",
                            "coinPlacementSound",
                            "carEnterSound",
                            "doorOpenSound",
                            "doorCloseSound",
                            "trunkOpenSound",
                            "trunkCloseSound",
                            "hotelDoorOpenSound",
                            "cameraPicClickSound",
                            "mopLoop",
                            "brushLoop",
                            "spongeLoop",
                            "needleLoop",
                            "ballRollLoop",
                            "holeSound",
                            "failSound",
                            "cheerSound",
                            "tickSound",
                            "gameStartSound",
                            "carSound",
                            "crashSound",
                            "timerSound",
                            "menuMusic",
                            "storyMusic",
                            "minigameMusic",
                            "labyrinthMusic",
                            "carRushMusic"};
    // Only the presence of the name is asked here; whether the recipe renders is left to the next
    // test. A missing name does not stop the loop, so one run lists all that are absent.
    for (const char* name : needed) EXPECT_TRUE(library_->has(name)) << name;
}

TEST_F(ShippedSounds, EveryRecipeParsesAndRenders) {
    // With an empty library the loops over names would pass without checking anything, so this
    // stops the test first.
    ASSERT_FALSE(library_->names().empty()) << "no recipes in " << soundFolder();
    for (const std::string& e : errors_) ADD_FAILURE() << e;
    for (const std::string& name : library_->names()) {
        const PcmClip& clip = library_->clip(name);
        EXPECT_GT(clip.seconds(), 0.01) << name;
        // Works in both directions: a clip meant to repeat must have its loop flag set, and a
        // one-shot must not. carSound repeats although its name does not say so, hence the
        // separate case.
        EXPECT_EQ(clip.loop,
                  isMusic(name) || name.find("Loop") != std::string::npos || name == "carSound")
            << name;
    }
}

TEST_F(ShippedSounds, NothingClipsAndNothingIsLouderThanTheFanfare) {
    const PcmClip& fanfare = library_->clip("endSound");
    const int fanfarePeak = synthtest::peak(fanfare);
    const double fanfareRms = synthtest::loudestRms(fanfare);
    // 32767 * 0.9 is about 29490. No other clip may peak above the fanfare, so this one limit
    // bounds them all. The comparisons below allow equality because the fanfare is in the list
    // too.
    EXPECT_LT(fanfarePeak, 32767 * 0.9);  // headroom under full scale
    for (const std::string& name : library_->names()) {
        const PcmClip& clip = library_->clip(name);
        EXPECT_LE(synthtest::peak(clip), fanfarePeak) << name;
        EXPECT_LE(synthtest::loudestRms(clip), fanfareRms) << name;
    }
}

TEST_F(ShippedSounds, MusicSitsWellBelowTheEffects) {
    std::vector<double> effects;
    for (const std::string& name : library_->names()) {
        // Loops are left out, so the music and the steady sounds do not pull down the level they
        // are compared with.
        if (!library_->clip(name).loop) {
            effects.push_back(synthtest::loudestRms(library_->clip(name)));
        }
    }
    ASSERT_FALSE(effects.empty());
    std::sort(effects.begin(), effects.end());
    // Takes the middle of the sorted values, so one very loud or very quiet effect hardly moves
    // it. With an even count it is the upper of the two middle ones: of 40 values, index 20.
    const double typical = synthtest::decibels(effects[effects.size() / 2]);
    for (const std::string& name : library_->names()) {
        if (!isMusic(name)) continue;
        // 6 dB lower is about half the amplitude. The loudest stretch of the music is compared, so
        // a quiet opening cannot hide a loud passage.
        EXPECT_LE(synthtest::decibels(synthtest::loudestRms(library_->clip(name))), typical - 6.0)
            << name;
    }
}

TEST_F(ShippedSounds, LoopsJoinWithoutAClick) {
    for (const std::string& name : library_->names()) {
        const PcmClip& clip = library_->clip(name);
        if (!clip.loop) continue;
        const synthtest::WrapSteps w = synthtest::wrapSteps(clip);
        // The limit is relative to w.nearby and not a fixed step, with 2 sample values of slack
        // for rounding.
        EXPECT_LE(w.wrap, w.nearby + 2) << name;
    }
}

TEST_F(ShippedSounds, MusicIsAFewWholeBars) {
    for (const std::string& name : library_->names()) {
        if (!isMusic(name)) continue;
        std::ifstream in(soundFolder() + "/" + name + ".sfx");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        // The library hands out only the rendered clip, so the recipe is read again to get its
        // bars, meter and tempo.
        const auto recipe = engine::SoundRecipe::parse(text.str(), error);
        ASSERT_TRUE(recipe) << name << ": " << error;
        const auto& s = recipe->settings();
        EXPECT_GE(s.bars, 4) << name;
        EXPECT_LE(s.bars, 8) << name;
        const double seconds = s.bars * s.meter * 60.0 / s.tempo;
        // Eight bars of 4 beats at tempo 120 last 8 * 4 * 60 / 120 = 16 s, or 768000 frames. The
        // product need not be whole: four such bars at tempo 110 give 418909.09 frames, so it is
        // rounded to 418909.
        EXPECT_EQ(library_->clip(name).frames(), std::size_t(std::llround(seconds * 48000)))
            << name;
    }
}

TEST_F(ShippedSounds, OneShotsStartAndEndQuietlyAndNothingIsShrill) {
    for (const std::string& name : library_->names()) {
        const PcmClip& clip = library_->clip(name);
        EXPECT_LT(highShare(clip), 0.06) << name;
        // A loop has no quiet start or end to check, and an empty clip has no samples to index.
        if (clip.loop || clip.samples.empty()) continue;
        for (int c = 0; c < 2; ++c) {
            EXPECT_LE(std::abs(clip.samples[c]), 64) << name;
            // The last frame starts at size() - 2, so adding c picks its left or right sample. The
            // limit of 64 is about 0.2 percent of full scale, low enough that the edges do not
            // click.
            EXPECT_LE(std::abs(clip.samples[clip.samples.size() - 2 + c]), 64) << name;
        }
    }
}

}  // namespace
