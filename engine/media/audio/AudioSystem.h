#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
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

// Plays clips on a pool of channels: SDL_mixer when a sound device opens,
// else a silent back-end that keeps the same timing. Sounds run in real time:
// a time scale of 0 does not stop them (the game pauses what it wants to).
// Main thread only.
class AudioSystem : public EngineModule {
public:
    static constexpr int kChannels = 16;

    struct Options {
        // Never open a device (headless runs, tests).
        bool silent = false;
        // Where the NAME.sfx recipes are; empty: the asset dir's "sound".
        std::string soundFolder;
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
    // Sounding now: started, not ended, not paused.
    bool isPlaying(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;
    int playingCount() const;
    void stopAll();
    // Holds every sound while the app is in the background and lets the
    // same ones go on afterwards; what the game paused stays paused.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Seconds of the named clip; 0 when unknown or empty.
    double clipLength(std::string_view name);
    // A clip made in code; it replaces a recipe of the same name.
    void addClip(std::string name, PcmClip clip);

    void beginFrame() override;

private:
    struct Voice {
        bool active = false;
        bool paused = false;
        bool loop = false;
        std::uint32_t generation = 0;
        std::string clip;
        double length = 0;
        double elapsed = 0;
    };

    const PcmClip* findClip(std::string_view name);
    Voice* voice(VoiceId id);
    const Voice* voice(VoiceId id) const;
    void end(int channel);

    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<SoundLibrary> library_;
    std::map<std::string, PcmClip, std::less<>> madeClips_;
    std::vector<Voice> voices_;
    std::set<std::string, std::less<>> reportedUnknown_;
    bool warnedFull_ = false;
    bool suspended_ = false;
};

}  // namespace engine
