/*
 * Runs the sound manager on a silent audio system, so clip lengths and the number of playing
 * sounds can be read back as plain values. Each test loads a bare scene, finds the manager through
 * its static instance and has three one-second tones registered by name. A test calls the manager,
 * and where it counts playing sounds it first steps the engine by a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/audio/AudioSystem.h"
#include "shell/SoundManager.h"
#include "tests/support/PieceScene.h"

using namespace tidy;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Fills the clip with one constant level, two values per sampling step. The cast cuts off any
// fraction before doubling, so the count stays even: at a rate of 1000, 0.5 s gives 500 steps and
// 1000 values.
engine::PcmClip tone(double seconds) {
    engine::PcmClip c;
    c.samples.assign(static_cast<std::size_t>(seconds * c.sampleRate) * 2, 1000);
    return c;
}

struct Sounds : ::testing::Test {
    engine::Engine engine;
    engine::AudioSystem* audio = nullptr;
    SoundManager* sound = nullptr;
    void SetUp() override {
        engine::AudioSystem::Options options;
        options.silent = true;
        auto a = std::make_unique<engine::AudioSystem>(options);
        // The raw pointer is taken before the move, because the engine owns the module from then
        // on.
        audio = a.get();
        engine.addModule(std::move(a));
        for (const char* name : {"a", "b", "click"}) audio->addClip(name, tone(1.0));
        engine.registry().add("S", pieceSceneBuilder(kBareScene));
        engine.loadSceneNow("S");
        engine.step(kFrame);
        sound = SoundManager::instance.get();
        ASSERT_NE(sound, nullptr);
    }
};

TEST_F(Sounds, TheManagerAndItsThreeOutputsSitOnTheSoundManagerObject) {
    EXPECT_EQ(sound->object().name(), "SoundManager");
    for (auto* s :
         {sound->effectSource.get(), sound->buttonSource.get(), sound->loopSource.get()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(&s->object(), &sound->object());
    }
    EXPECT_TRUE(sound->loopSource->loop());
}

TEST_F(Sounds, TheEightCommonClipsAreMadeFromTheShippedRecipes) {
    for (const engine::AudioClip* clip :
         {&sound->itemClick, &sound->buttonClick, &sound->placementSound, &sound->leftPanelClick,
          &sound->bottomPanelClick, &sound->popUpSpund, &sound->typeSound, &sound->okClick}) {
        SCOPED_TRACE(clip->name());
        EXPECT_GT(audio->clipLength(clip->name()), 0.0) << "no recipe makes this clip";
        EXPECT_LT(audio->clipLength(clip->name()), 1.5) << "an interface sound stays short";
    }
}

TEST_F(Sounds, TwoEffectsInOneFrameAreBothHeard) {
    sound->PlayEffect(engine::AudioClip::named("a"));
    // The same clip on purpose: the second call must add a voice rather than restart the first.
    sound->PlayEffect(engine::AudioClip::named("a"));
    engine.step(kFrame);
    EXPECT_EQ(audio->playingCount(), 2);
}

TEST_F(Sounds, ANewLoopReplacesTheOldAndStopLoopLeavesSilence) {
    sound->PlayLoop(engine::AudioClip::named("a"));
    sound->PlayLoop(engine::AudioClip::named("b"));
    engine.step(kFrame);
    EXPECT_EQ(audio->playingCount(), 1);
    EXPECT_EQ(sound->loopSource->clip().name(), "b");
    // The tones last one second, so a clip that played once would have ended by now.
    engine.stepFor(2.0, kFrame);
    EXPECT_TRUE(sound->loopSource->isPlaying()) << "it loops";

    sound->StopLoop();
    engine.step(kFrame);
    EXPECT_EQ(audio->playingCount(), 0);
    EXPECT_TRUE(sound->loopSource->clip().empty());
}

TEST_F(Sounds, ChangeVolumeLeavesButtonTapsAlone) {
    sound->ChangeVolume(0.3f);
    EXPECT_FLOAT_EQ(sound->effectSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound->loopSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sound->buttonSource->volume(), 1.0f);
    sound->ButtonTap(engine::AudioClip::named("click"));
    EXPECT_TRUE(sound->buttonSource->isPlaying());
}

}  // namespace
