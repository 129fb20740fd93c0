/*
 * Turns requests to play a named sound into voices on a back-end's channels, and looks after each
 * sound from its first mention to its release. A sound's entry goes from Unmade, by way of Making
 * when there is a worker, to Ready or Failed; once made, its samples pass to the back-end while
 * length and size stay here. Callers hold ids of channel and generation, which go stale when the
 * voice ends. beginFrame moves things along: it takes in what the worker made, starts voices that
 * waited and ends those that are done.
 */
#include "engine/media/audio/AudioSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/audio/DeviceAudioBackend.h"
#include "engine/media/audio/SilentAudioBackend.h"
#include "engine/media/audio/SoundMaker.h"
#include "engine/media/audio/synth/SoundLibrary.h"
#include "engine/media/render/AssetPaths.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// How soon the loop looks again while a sound waits to be made.
constexpr double kWaitingLook = 0.005;

}  // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

// The back-end comes first because the library is set up for its sample rate. Without the
// background option maker_ stays null, and the other methods take that to mean that sounds are
// made on the spot.
AudioSystem::AudioSystem(Options options) : voices_(kChannels) {
    if (!options.silent) backend_ = DeviceAudioBackend::open(kChannels);
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    const std::string folder =
        options.soundFolder.empty() ? AssetPaths::root() + "/sound" : options.soundFolder;
    library_ = std::make_unique<SoundLibrary>(folder, backend_->sampleRate());
    madeByHook_ = static_cast<bool>(options.make);
    make_ = options.make;
    if (!make_) {
        make_ = [library = library_.get()](const std::string& n) { return library->render(n); };
    }
    if (options.background) maker_ = std::make_unique<SoundMaker>(make_);
}

AudioSystem::~AudioSystem() {
    maker_.reset();  // the worker may be using the library
    stopAll();
    backend_.reset();  // closes the device before the clips it plays go
}

AudioSystem* AudioSystem::current() {
    return Engine::exists() ? Engine::instance().module<AudioSystem>() : nullptr;
}

AudioSystem::Sound* AudioSystem::find(std::string_view name) {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

// Returns null only for an empty name. With a make hook every name counts as known, and a bad one
// shows only when the hook returns no frames.
AudioSystem::Sound* AudioSystem::sound(std::string_view name) {
    if (name.empty()) return nullptr;
    if (Sound* s = find(name)) return s;
    Sound& s = sounds_[std::string(name)];
    // A failed sound keeps its entry, so that it is reported once a run.
    if (!madeByHook_ && !library_->has(name)) {
        s.state = State::Failed;
        Log::error("audio: no sound named \"" + std::string(name) + "\"");
    }
    return &s;
}

// All clips of one name share a single hold, and the entry keeps just a weak pointer to it, so the
// pointer expires with the last clip. Nothing is made here: newHolds_ lets the next frame or scene
// load ask for all new sounds together.
std::shared_ptr<const SoundHold> AudioSystem::hold(const std::string& name) {
    Sound* s = sound(name);
    if (!s) return nullptr;
    if (auto held = s->hold.lock()) return held;
    auto held = std::make_shared<const SoundHold>();
    s->hold = held;
    if (s->state == State::Unmade) newHolds_ = true;
    return held;
}

void AudioSystem::makeNow(const std::string& name, Sound& s) {
    s.ticket = ++nextTicket_;  // whatever the worker still makes of it is stale
    takeMade(name, s, make_(name));
}

// Ready and Failed sounds are left alone. Without a worker the sound is Ready or Failed on return;
// with one it may still be Making.
void AudioSystem::request(const std::string& name, Sound& s, bool urgent) {
    if (!maker_) {
        if (s.state == State::Unmade || s.state == State::Making) makeNow(name, s);
        return;
    }
    if (s.state == State::Unmade) {
        s.state = State::Making;
        s.ticket = ++nextTicket_;
        maker_->request(name, s.ticket, urgent);
    } else if (s.state == State::Making && urgent) {
        // The ticket stays the same, so whatever the worker delivers for the earlier request still
        // counts.
        maker_->request(name, s.ticket, true);
    }
}

void AudioSystem::requestHeld() {
    newHolds_ = false;
    if (!maker_) return;
    for (auto& [name, s] : sounds_) {
        if (s.state == State::Unmade && !s.hold.expired()) request(name, s, false);
    }
}

void AudioSystem::takeMade(const std::string& name, Sound& s, PcmClip clip) {
    // Length and size are read before the clip is moved to the back-end. A clip without frames
    // never gets there and marks the sound Failed.
    s.seconds = clip.seconds();
    s.bytes = clip.samples.size() * sizeof(std::int16_t);
    if (clip.frames() == 0) {
        s.state = State::Failed;
        s.bytes = 0;
        return;
    }
    s.state = State::Ready;
    backend_->adopt(name, std::move(clip));
}

// The state alone can't tell an old result from a new one. If a sound asked for with ticket 3 is
// let go and then asked for again with ticket 4, it is Making once more, and only the ticket shows
// that the first result is out of date.
void AudioSystem::collectMade() {
    if (!maker_) return;
    for (SoundMaker::Made& made : maker_->collect()) {
        Sound* s = find(made.name);
        // Let go of, or made again on the spot, while the worker was at it.
        if (!s || s->state != State::Making || s->ticket != made.ticket) continue;
        takeMade(made.name, *s, std::move(made.clip));
    }
}

bool AudioSystem::inUse(std::string_view name) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [name](const Voice& v) { return v.active && v.clip == name; });
}

// An entry may go while the worker is still making its sound; collectMade then finds no match and
// drops the result. Only Ready sounds have samples for the back-end to release.
void AudioSystem::releaseUnused() {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        const Sound& s = it->second;
        if (s.madeInCode || s.state == State::Failed || !s.hold.expired() || inUse(it->first)) {
            ++it;
            continue;
        }
        if (s.state == State::Ready) backend_->release(it->first);
        it = sounds_.erase(it);
    }
}

// The caller needs the figure now, so an unfinished sound is made on this thread even when there
// is a worker. Voices waiting for it start at the next frame.
double AudioSystem::clipLength(std::string_view name) {
    Sound* s = sound(name);
    if (!s) return 0.0;
    if (s->state == State::Unmade || s->state == State::Making) makeNow(std::string(name), *s);
    return s->state == State::Ready ? s->seconds : 0.0;
}

// Voices of that name end first, whether they play the old samples or wait for the recipe. The new
// ticket makes a result still due from the worker stale.
void AudioSystem::addClip(std::string name, PcmClip clip) {
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        if (voices_[ch].active && voices_[ch].clip == name) end(static_cast<int>(ch));
    }
    Sound& s = sounds_[name];
    s.madeInCode = true;
    s.ticket = ++nextTicket_;
    // An empty clip never reaches adopt, so without this call the old samples would stay behind.
    backend_->release(name);
    takeMade(name, s, std::move(clip));
}

bool AudioSystem::ready(std::string_view name) const {
    auto it = sounds_.find(name);
    return it != sounds_.end() && it->second.state == State::Ready;
}

int AudioSystem::soundCount() const {
    return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(), [](const auto& e) {
        return e.second.state == State::Ready;
    }));
}

std::size_t AudioSystem::soundBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, s] : sounds_) {
        if (s.state == State::Ready) bytes += s.bytes;
    }
    return bytes;
}

void AudioSystem::finishMaking() {
    if (!maker_) return;
    maker_->finish();
    collectMade();
}

// The sound is asked for before a channel is looked for, so it gets made even if this play is
// dropped. A voice whose sound is still being made takes its channel at once and waits there.
VoiceId AudioSystem::play(const AudioClip& clip, float volume, bool loop) {
    Sound* s = sound(clip.name());
    if (!s) return {};
    request(clip.name(), *s, true);
    if (s->state == State::Failed) return {};
    auto free = freeVoice();
    if (free == voices_.end()) {
        if (!warnedFull_) Log::error("audio: all channels busy, a sound was dropped");
        warnedFull_ = true;
        return {};
    }
    const int channel = static_cast<int>(free - voices_.begin());
    Voice& v = *free;
    v.paused = false;
    v.loop = loop;
    v.clip = clip.name();
    v.volume = volume;
    v.elapsed = 0;
    v.waiting = s->state != State::Ready;
    // On failure active is still false, so the channel stays free and no id is given out.
    if (!v.waiting && !startVoice(channel, v)) return {};
    v.active = true;
    // Ids of the channel's earlier sounds stop matching here. Channels count from 1 in an id and
    // from 0 elsewhere: index 2 is given out as 3, and voice() takes the 1 off again.
    ++v.generation;
    return VoiceId{static_cast<std::uint32_t>(channel + 1), v.generation};
}

std::vector<AudioSystem::Voice>::iterator AudioSystem::freeVoice() {
    // A channel whose last sound still fades out is taken only when no other is free.
    auto quiet = std::find_if(voices_.begin(), voices_.end(), [this](const Voice& v) {
        return !v.active && !backend_->fading(static_cast<int>(&v - voices_.data()));
    });
    if (quiet != voices_.end()) return quiet;
    return std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.active; });
}

bool AudioSystem::startVoice(int channel, Voice& v) {
    if (!backend_->start(channel, v.clip, v.loop, v.volume)) return false;
    const Sound* s = find(v.clip);
    v.waiting = false;
    // Until now elapsed counted the wait; from here it counts playing time.
    v.elapsed = 0;
    v.length = s ? s->seconds : 0.0;
    // A pause or suspension that came during the wait was only noted, so it is applied now that
    // the back-end has the sound.
    if (v.paused || suspended_) backend_->pause(channel, true);
    return true;
}

AudioSystem::Voice* AudioSystem::voice(VoiceId id) {
    if (!id || id.channel > voices_.size()) return nullptr;
    Voice& v = voices_[id.channel - 1];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::voice(VoiceId id) const {
    return const_cast<AudioSystem*>(this)->voice(id);
}

// A waiting voice was never started on the back-end, so there is nothing to stop there.
void AudioSystem::end(int channel) {
    Voice& v = voices_[static_cast<std::size_t>(channel)];
    if (!v.waiting) backend_->stop(channel);
    v.active = false;
    v.waiting = false;
}

void AudioSystem::stop(VoiceId id) {
    if (voice(id)) end(static_cast<int>(id.channel - 1));
}

void AudioSystem::pause(VoiceId id) {
    Voice* v = voice(id);
    if (!v || v->paused) return;
    v->paused = true;
    if (!v->waiting) backend_->pause(static_cast<int>(id.channel - 1), false);
}

void AudioSystem::resume(VoiceId id) {
    Voice* v = voice(id);
    if (!v || !v->paused) return;
    v->paused = false;
    // While suspended only the flag changes; setSuspended(false) then resumes this voice with the
    // others.
    if (!v->waiting && !suspended_) backend_->resume(static_cast<int>(id.channel - 1));
}

void AudioSystem::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        const Voice& v = voices_[ch];
        if (!v.active || v.waiting) continue;
        const int channel = static_cast<int>(ch);
        if (suspended) {
            // No frame runs to finish a pause's fade, so every sound stops
            // where it is now, one the game paused a moment ago too.
            backend_->pause(channel, true);
        } else if (!v.paused) {
            backend_->resume(channel);
        }
    }
}

void AudioSystem::setVolume(VoiceId id, float volume) {
    Voice* v = voice(id);
    if (!v) return;
    v->volume = volume;
    // A waiting voice just keeps the value, and startVoice passes it on.
    if (!v->waiting) backend_->setVolume(static_cast<int>(id.channel - 1), volume);
}

// Suspension isn't looked at: a voice held only by it still reads as playing.
bool AudioSystem::isPlaying(VoiceId id) const {
    const Voice* v = voice(id);
    return v && !v->paused;
}

bool AudioSystem::isPaused(VoiceId id) const {
    const Voice* v = voice(id);
    return v && v->paused;
}

int AudioSystem::playingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioSystem::stopAll() {
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        if (voices_[ch].active) end(static_cast<int>(ch));
    }
}

// Made sounds are collected before the voices are looked at, so a voice can start in the same
// frame its sound arrives. Time is unscaled, as sounds ignore the time scale.
void AudioSystem::beginFrame() {
    const double dt = Time::unscaledDeltaTime();
    backend_->update();
    collectMade();
    if (newHolds_) requestHeld();
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        Voice& v = voices_[ch];
        if (!v.active) continue;
        const int channel = static_cast<int>(ch);
        if (v.waiting) {
            if (!v.paused && !suspended_) v.elapsed += dt;
            const Sound* s = find(v.clip);
            // At 60 frames a second a one-shot has waited about 67 ms after four frames and 83 ms
            // after five, so the fifth drops it, even if its sound has just become ready. Loops
            // wait as long as it takes.
            const bool tooLate = !v.loop && v.elapsed > kOneShotPatience;
            if (!s || s->state == State::Failed || tooLate) {
                end(channel);
            } else if (s->state == State::Ready && !startVoice(channel, v)) {
                end(channel);
            }
            continue;
        }
        if (!v.paused) v.elapsed += dt;
        if (backend_->ended(channel, v.elapsed, v.length, v.loop)) end(channel);
    }
    // Arms the message again, so each spell of full channels is reported once, not each dropped
    // sound.
    if (playingCount() < kChannels) warnedFull_ = false;
}

void AudioSystem::sceneLoaded() {
    releaseUnused();
    requestHeld();
}

// A finished sound is taken in by beginFrame, so a waiting voice needs frames to keep coming even
// when nothing else asks for one.
void AudioSystem::wake(FrameWake& wake) const {
    const bool waiting = std::any_of(voices_.begin(), voices_.end(),
                                     [](const Voice& v) { return v.active && v.waiting; });
    if (waiting) wake.in(kWaitingLook);
}

}  // namespace engine
