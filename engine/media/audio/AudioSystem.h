#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/media/audio/AudioBackend.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/media/audio/VoiceId.h"
#include "engine/media/audio/synth/PcmClip.h"

namespace engine {

class SoundLibrary;
class SoundMaker;

// What an AudioClip holds to keep its sound wanted.
struct SoundHold {};

// Plays clips on a pool of channels: mixed on SDL's sound device when one opens,
// else a silent back-end that keeps the same timing. Sounds run in real time:
// a time scale of 0 does not stop them (the game pauses what it wants to).
//
// A sound lives while the scenes need it: each scene change lets go of every
// sound that no AudioClip names any more and that is not playing. Made in the
// background, the sounds a scene names are made on a worker thread as it
// loads; a loop asked for before it is ready starts once it is, a one-shot
// only if that is at most a moment late (a click heard late is worse than
// none). Otherwise a sound is made when first played, on the spot, which
// keeps a run the same frame for frame. Main thread only.
class AudioSystem : public EngineModule {
public:
    static constexpr int kChannels = 16;
    // How late a one-shot may start when it was not ready in time.
    static constexpr double kOneShotPatience = 0.08;

    struct Options {
        // Never open a device (headless runs, tests).
        bool silent = false;
        // Where the NAME.sfx recipes are; empty: the asset dir's "sound".
        std::string soundFolder;
        // Make sounds on a worker thread (windowed play in real time).
        bool background = false;
        // How a sound is made from its name (tests); by default from its
        // recipe. In the background it runs on the worker thread.
        std::function<PcmClip(const std::string&)> make;
    };

    AudioSystem();
    explicit AudioSystem(Options options);
    ~AudioSystem() override;

    // The running engine's audio system, or nullptr.
    static AudioSystem* current();

    bool silent() const { return backend_->silent(); }

    // An empty id when the clip is empty, unknown or every channel is busy.
    VoiceId play(const AudioClip& clip, float volume, bool loop);
    void stop(VoiceId voice);
    void pause(VoiceId voice);
    void resume(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    // Sounding now, or waiting to as soon as its sound is made; not ended,
    // not paused.
    bool isPlaying(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;
    int playingCount() const;
    void stopAll();
    // Holds every sound while the app is in the background and lets the
    // same ones go on afterwards; what the game paused stays paused.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Seconds of the named clip, made now if need be; 0 when unknown or empty.
    double clipLength(std::string_view name);
    // A clip made in code; it replaces a recipe of the same name and is kept
    // for the whole run.
    void addClip(std::string name, PcmClip clip);

    // Keeps the named sound wanted while the returned hold lives (AudioClip).
    std::shared_ptr<const SoundHold> hold(const std::string& name);
    // The sound is made and can start at once.
    bool ready(std::string_view name) const;
    // Sounds kept now, and the bytes of their samples as made (what a
    // sound device holds of them).
    int soundCount() const;
    std::size_t soundBytes() const;
    // Waits for the worker to make everything asked for, then takes it in
    // as the next frame would (tests; nothing to do when not in the background).
    void finishMaking();

    void beginFrame() override;
    void sceneLoaded() override;
    void wake(FrameWake& wake) const override;

private:
    enum class State { Unmade, Making, Ready, Failed };
    struct Sound {
        State state = State::Unmade;
        std::weak_ptr<const SoundHold> hold;
        std::uint64_t ticket = 0;  // the request a made sound must answer
        double seconds = 0;
        std::size_t bytes = 0;
        bool madeInCode = false;
    };
    struct Voice {
        bool active = false;
        bool paused = false;
        bool loop = false;
        bool waiting = false;  // for its sound to be made
        std::uint32_t generation = 0;
        std::string clip;
        float volume = 0;
        double length = 0;
        double elapsed = 0;  // sounding, or waiting while `waiting`
    };

    Sound* find(std::string_view name);
    // The entry for a name; unknown names are reported once and fail.
    Sound* sound(std::string_view name);
    void makeNow(const std::string& name, Sound& s);
    void request(const std::string& name, Sound& s, bool urgent);
    void requestHeld();
    void takeMade(const std::string& name, Sound& s, PcmClip clip);
    void collectMade();
    void releaseUnused();
    bool inUse(std::string_view name) const;
    std::vector<Voice>::iterator freeVoice();
    bool startVoice(int channel, Voice& v);
    Voice* voice(VoiceId id);
    const Voice* voice(VoiceId id) const;
    void end(int channel);

    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<SoundLibrary> library_;
    std::function<PcmClip(const std::string&)> make_;
    std::unique_ptr<SoundMaker> maker_;
    std::map<std::string, Sound, std::less<>> sounds_;
    std::vector<Voice> voices_;
    std::uint64_t nextTicket_ = 0;
    bool madeByHook_ = false;
    bool newHolds_ = false;
    bool warnedFull_ = false;
    bool suspended_ = false;
};

}  // namespace engine
