/*
 * Loads scenes into an engine whose audio runs silent, then checks which sounds stay in memory and
 * which voices still play. FakeSounds supplies the clips through Options::make, which is called on
 * the spot or, in the background mode, on a worker thread. AudioScenes registers the scenes and
 * lends its engine to both fixtures. A test that holds a sound does so before anything asks for
 * it, then opens the gate, calls finishMaking and steps a frame before it looks at the outcome.
 */
#include "engine/media/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Engine.h"
#include "engine/media/audio/AudioSource.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Sounds of a known length at a low rate, and a gate the worker thread waits
// at for the sounds the test names, so that a test decides when each is made.
class FakeSounds {
public:
    PcmClip make(const std::string& name) {
        {
            std::unique_lock lock(mutex_);
            // Counted before the wait, so made() includes a sound that is still held at the gate.
            ++made_[name];
            // The wait gives up the mutex while it blocks, so the test thread can still call hold,
            // open and made. The name is looked up again on each wake, so a stray wake does not
            // let a held sound through.
            opened_.wait(lock, [&] { return !held_.count(name); });
        }
        PcmClip clip;
        clip.sampleRate = 1000;
        clip.channels = 1;
        clip.samples.assign(name == "tune" ? 4000 : 500, 100);  // 4 s, else 0.5 s
        return clip;
    }
    void hold(const std::string& name) {
        std::lock_guard lock(mutex_);
        held_.insert(name);
    }
    // Lifts the hold on all names at once; a test that wants one held afterwards has to call hold
    // again.
    void open() {
        {
            std::lock_guard lock(mutex_);
            held_.clear();
        }
        opened_.notify_all();
    }
    int made(const std::string& name) {
        std::lock_guard lock(mutex_);
        return made_[name];
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    std::set<std::string> held_;
    std::map<std::string, int> made_;
};

// Member order matters: sounds is declared before engine and so destroyed after it, because the
// audio module owned by the engine calls back into sounds.
struct AudioScenes {
    FakeSounds sounds;
    Engine engine;
    AudioSystem* audio = nullptr;

    explicit AudioScenes(bool background) {
        AudioSystem::Options options;
        options.silent = true;
        options.background = background;
        // Captures this, so the object has to stay at the address where it was built.
        options.make = [this](const std::string& name) { return sounds.make(name); };
        auto a = std::make_unique<AudioSystem>(options);
        audio = a.get();
        engine.addModule(std::move(a));
        // The menu's music plays on across scenes, as the game keeps it.
        engine.registry().add("Menu", [](Scene& s) {
            // The kept music is already there when Menu is built again; without this check each
            // return would add another looping source.
            if (!s.find("music")) {
                Object& music = s.create("music");
                auto& src = music.addComponent<AudioSource>();
                src.setClip(AudioClip::named("tune"));
                src.setLoop(true);
                src.setPlayOnAwake(true);
                s.keepAcrossLoads(music);
            }
            s.create("button").addComponent<AudioSource>().setClip(AudioClip::named("click"));
        });
        engine.registry().add("Room", [](Scene& s) {
            auto& mop = s.create("mop").addComponent<AudioSource>();
            mop.setClip(AudioClip::named("mop"));
            mop.setLoop(true);
            mop.setPlayOnAwake(true);
            s.create("bin").addComponent<AudioSource>().setClip(AudioClip::named("trash"));
        });
        engine.registry().add("Quiet", [](Scene&) {});
    }
    // Runs before the members are destroyed, so that a worker still waiting in make can return
    // instead of blocking for good.
    ~AudioScenes() { sounds.open(); }

    // The order counts: loading asks for the sounds, finishMaking waits for the worker, and the
    // step gives the system a frame to act on what was made.
    void load(const std::string& scene) {
        engine.loadSceneNow(scene);
        audio->finishMaking();
        engine.step(kFrame);
    }
    AudioSource* source(const char* name) {
        Object* o = engine.scene().find(name);
        return o ? o->getComponent<AudioSource>() : nullptr;
    }
};

// Made on the spot when played, or made on the worker as the scene loads:
// either way a scene change lets go of what the next scene does not name.
class Lifetime : public ::testing::TestWithParam<bool>, public AudioScenes {
public:
    Lifetime() : AudioScenes(GetParam()) {}
};

TEST_P(Lifetime, ASceneChangeReleasesWhatTheNextSceneDoesNotUse) {
    const bool background = GetParam();
    load("Menu");
    EXPECT_TRUE(audio->ready("tune"));
    // Made as the scene loads in the background; on the spot when played.
    EXPECT_EQ(audio->ready("click"), background);
    source("button")->play();
    EXPECT_TRUE(audio->ready("click"));

    load("Room");
    EXPECT_TRUE(audio->ready("tune")) << "the kept music is still needed";
    EXPECT_TRUE(source("music")->isPlaying());
    EXPECT_FALSE(audio->ready("click")) << "no scene names the menu's click any more";
    EXPECT_TRUE(audio->ready("mop"));
    // Nothing plays the bin, so its sound exists only where loading alone gets it made.
    EXPECT_EQ(audio->ready("trash"), background);

    load("Quiet");
    EXPECT_FALSE(audio->ready("mop"));
    EXPECT_FALSE(audio->ready("trash"));
    // Only the music is left: 4000 mono samples of two bytes each, 8000 bytes.
    EXPECT_EQ(audio->soundCount(), 1);
    EXPECT_EQ(audio->soundBytes(), 4000u * 2);
}

TEST_P(Lifetime, AThousandSceneChangesLeaveTheSoundBytesFlat) {
    load("Menu");
    load("Room");
    const std::size_t room = audio->soundBytes();
    // Two scene changes a round make the thousand. Playing the click each time gives the
    // on-the-spot mode something to release as well.
    for (int i = 0; i < 500; ++i) {
        load("Menu");
        source("button")->play();
        load("Room");
    }
    EXPECT_EQ(audio->soundBytes(), room);
    // Room needs the music and the mop; the background mode also holds the trash sound, which is
    // never played.
    EXPECT_EQ(audio->soundCount(), GetParam() ? 3 : 2);
    EXPECT_EQ(sounds.made("tune"), 1) << "the kept music is made once";
}

INSTANTIATE_TEST_SUITE_P(MadeOnTheSpotOrInTheBackground, Lifetime, ::testing::Bool());

TEST(AudioSystemRelease, ASoundStillPlayingIsKeptUntilItEnds) {
    FakeSounds sounds;
    Engine engine;
    AudioSystem::Options options;
    options.silent = true;
    options.make = [&](const std::string& name) { return sounds.make(name); };
    auto a = std::make_unique<AudioSystem>(options);
    AudioSystem* audio = a.get();
    engine.addModule(std::move(a));
    engine.registry().add("Quiet", [](Scene&) {});
    const VoiceId v = audio->play(AudioClip::named("click"), 1, false);
    engine.loadSceneNow("Quiet");
    EXPECT_TRUE(audio->isPlaying(v));
    EXPECT_TRUE(audio->ready("click")) << "a sound is not cut off by the scene change";
    // 0.6 s outlasts the 0.5 s click. The release is then checked after another scene change, not
    // at the moment the sound ends.
    engine.stepFor(0.6, kFrame);
    engine.loadSceneNow("Quiet");
    EXPECT_FALSE(audio->ready("click"));
}

class InTheBackground : public ::testing::Test, public AudioScenes {
public:
    InTheBackground() : AudioScenes(true) {}
};

TEST_F(InTheBackground, TheMusicStartsOnceMadeAndNoFrameWaitsForIt) {
    sounds.hold("tune");
    // Loaded directly, because load() would call finishMaking while the music is still held.
    engine.loadSceneNow("Menu");
    // The worker is held at the music: were a frame to wait for it, this
    // would never return.
    engine.stepFrames(30, kFrame);
    AudioSource* music = source("music");
    EXPECT_FALSE(audio->ready("tune"));
    EXPECT_TRUE(music->isPlaying()) << "a loop waits for its sound instead of failing";
    FrameWake wake;
    audio->wake(wake);
    EXPECT_LT(wake.seconds, 0.1) << "the loop keeps looking while the music waits";

    sounds.open();
    audio->finishMaking();
    engine.step(kFrame);
    EXPECT_TRUE(audio->ready("tune"));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(sounds.made("tune"), 1);
}

TEST_F(InTheBackground, AOneShotNotReadyInAMomentIsDroppedNotPlayedLate) {
    load("Menu");
    sounds.hold("late");
    sounds.hold("soon");
    const VoiceId late = audio->play(AudioClip::named("late"), 1, false);
    EXPECT_TRUE(audio->isPlaying(late));
    // Twelve frames without the sound are too long a wait, while the two frames given to "soon"
    // below are not; the limit lies between them.
    engine.stepFor(0.2, kFrame);
    EXPECT_FALSE(audio->isPlaying(late)) << "a click heard this late is worse than none";
    sounds.open();
    audio->finishMaking();
    engine.step(kFrame);
    EXPECT_FALSE(audio->isPlaying(late));
    EXPECT_TRUE(audio->ready("late")) << "made all the same, for the next tap";

    // Held anew, since open() above also lifted the first hold on this name.
    sounds.hold("soon");
    const VoiceId soon = audio->play(AudioClip::named("soon"), 1, false);
    engine.stepFrames(2, kFrame);
    sounds.open();
    audio->finishMaking();
    engine.step(kFrame);
    EXPECT_TRUE(audio->isPlaying(soon)) << "a moment late is still heard";
    // Counted from the step in which it starts, 0.45 s is still inside the 0.5 s sound, and the
    // further 0.1 s below goes past its end.
    engine.stepFor(0.45, kFrame);
    EXPECT_TRUE(audio->isPlaying(soon)) << "and it plays its whole length from its start";
    engine.stepFor(0.1, kFrame);
    EXPECT_FALSE(audio->isPlaying(soon));
}

}  // namespace
}  // namespace engine
