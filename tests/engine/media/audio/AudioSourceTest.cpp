/*
 * Checks how sounds start, last, pause and stop, using the silent back-end, where nothing is heard
 * but a voice still lasts as long as its clip. The fixture adds two clips of known length, puts an
 * AudioSource on an object and steps the engine by 0.1 s; the tests then read isPlaying() and the
 * system's count of voices. The last test calls AudioSystem directly, because it is about the
 * voice ids a source does not show.
 */
#include "engine/media/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/audio/AudioSystem.h"

namespace engine {
namespace {

// At this step the half-second clip ends on the fifth frame and the one-second clip on the tenth.
constexpr double kDt = 0.1;

PcmClip clipOfSeconds(double seconds) {
    PcmClip clip;
    // 1000 samples a second on one channel make one sample a millisecond: 0.5 s is 500 zeros. Only
    // the length matters here.
    clip.sampleRate = 1000;
    clip.channels = 1;
    clip.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return clip;
}

// The silent back-end: what every headless run and CI machine gets.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // The folder does not exist, so the clips the tests can play are those added below.
        auto module = std::make_unique<AudioSystem>(AudioSystem::Options{true, "no-such-folder"});
        audio = module.get();
        engine.addModule(std::move(module));
        audio->addClip("half", clipOfSeconds(0.5));
        audio->addClip("second", clipOfSeconds(1.0));
        object = &engine.scene().create("speaker");
        source = &object->addComponent<AudioSource>();
        source->setClip(AudioClip::named("half"));
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    Object* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, SilentSoundLastsItsClipLengthInRealTime) {
    ASSERT_TRUE(audio->silent());
    EXPECT_DOUBLE_EQ(AudioClip::named("half").length(), 0.5);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    Time::setTimeScale(0);  // a paused game does not stop sounds
    // Four steps reach 0.4 s of the 0.5 s clip and the fifth ends it, although game time stands
    // still.
    engine.stepFrames(4, kDt);
    EXPECT_TRUE(source->isPlaying());
    engine.step(kDt);
    EXPECT_FALSE(source->isPlaying());
    // The time scale is set through a static call, so the test puts it back itself.
    Time::setTimeScale(1);
}

TEST_F(AudioSourceTest, LoopsKeepPlayingUntilStopped) {
    source->setLoop(true);
    source->play();
    // Six times the length of the clip.
    engine.stepFor(3.0, kDt);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    // The voice is gone at once, without a step in between.
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipButOneShotsOverlap) {
    source->play();
    engine.stepFrames(3, kDt);
    source->play();  // replaces: one voice, from the start again
    EXPECT_EQ(audio->playingCount(), 1);
    // 0.7 s after the first play() but only 0.4 s after the second, so it is still playing only if
    // the clip really began again.
    engine.stepFrames(4, kDt);
    EXPECT_TRUE(source->isPlaying());

    // Clears the main clip so that the count below holds the one-shots alone. After 0.5 s the
    // short one has ended, and isPlaying() stays true for the other until 1 s.
    source->stop();
    source->playOneShot(AudioClip::named("half"));
    source->playOneShot(AudioClip::named("second"), 0.5f);
    EXPECT_EQ(audio->playingCount(), 2);
    engine.stepFrames(5, kDt);
    EXPECT_EQ(audio->playingCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    engine.stepFrames(5, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnpauseGoesOn) {
    source->play();
    engine.stepFrames(3, kDt);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    // 0.3 s have been played, and these 2 s of pause do not count. The remaining 0.2 s are the two
    // steps after unPause().
    engine.stepFrames(20, kDt);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    engine.stepFrames(1, kDt);
    EXPECT_TRUE(source->isPlaying());
    engine.stepFrames(1, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeDoNotStopTheSound) {
    source->setLoop(true);
    source->setMute(true);
    source->play();
    source->setVolume(3.0f);
    // Volume is cut off at 1.
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    engine.stepFrames(10, kDt);
    EXPECT_TRUE(source->isPlaying());
    source->setMute(false);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, EmptyAndUnknownClipsPlayNothing) {
    // A clip without a name and one whose name is unknown behave alike: length 0 and no voice,
    // with no error to handle.
    for (const AudioClip& clip : {AudioClip{}, AudioClip::named("nothingLikeThis")}) {
        source->setClip(clip);
        source->play();
        source->playOneShot(clip);
        EXPECT_FALSE(source->isPlaying()) << clip.name();
        EXPECT_DOUBLE_EQ(clip.length(), 0.0);
    }
}

TEST_F(AudioSourceTest, DisabledOrDestroyedSourcesStop) {
    source->setLoop(true);
    source->play();
    // Switching the object off ends even a looping sound within the call.
    object->setActive(false);
    EXPECT_EQ(audio->playingCount(), 0);
    source->play();  // an inactive source stays silent
    EXPECT_EQ(audio->playingCount(), 0);

    object->setActive(true);
    source->play();
    engine.scene().destroy(*object);
    engine.step(kDt);
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSceneWakes) {
    engine.registry().add("withMusic", [](Scene& scene) {
        auto& music = scene.create("music").addComponent<AudioSource>();
        music.setClip(AudioClip::named("second"));
        // The flag is set while the scene is being built, before it wakes; nothing calls play()
        // here, so waking must start the music.
        music.setPlayOnAwake(true);
        music.setLoop(true);
    });
    engine.loadSceneNow("withMusic");
    EXPECT_TRUE(engine.scene().find("music")->getComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioSourceTest, AFullChannelPoolDropsNewSoundsWithoutHarm) {
    // Four more than there are channels: the extra sounds are dropped and those already playing
    // keep their voices. After 1 s the channels are free for new sounds.
    for (int i = 0; i < AudioSystem::kChannels + 4; ++i) {
        source->playOneShot(AudioClip::named("second"));
    }
    EXPECT_EQ(audio->playingCount(), AudioSystem::kChannels);
    engine.stepFor(1.0, kDt);
    EXPECT_EQ(audio->playingCount(), 0);
    source->playOneShot(AudioClip::named("half"));
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSystemTest, StaleVoiceIdsDoNotTouchANewerSound) {
    Engine engine;
    AudioSystem audio(AudioSystem::Options{true, "no-such-folder"});
    audio.addClip("a", clipOfSeconds(0.2));
    VoiceId first = audio.play(AudioClip::named("a"), 1, false);
    audio.stop(first);
    VoiceId second = audio.play(AudioClip::named("a"), 1, false);
    // The second sound reuses the freed channel, so the channel alone cannot tell the two ids
    // apart. A late stop with the old id must leave the new sound playing.
    EXPECT_EQ(first.channel, second.channel);
    audio.stop(first);
    EXPECT_TRUE(audio.isPlaying(second));
}

}  // namespace
}  // namespace engine
