/*
 * Ties a sound's name to the running AudioSystem: making a clip takes a hold on its sound, and
 * asking its length may make it on the spot.
 */
#include "engine/media/audio/AudioClip.h"

#include "engine/media/audio/AudioSystem.h"

namespace engine {

AudioClip AudioClip::named(std::string name) {
    AudioClip clip;
    clip.name_ = std::move(name);
    if (AudioSystem* audio = AudioSystem::current(); audio && !clip.name_.empty()) {
        clip.hold_ = audio->hold(clip.name_);
    }
    return clip;
}

double AudioClip::length() const {
    AudioSystem* audio = AudioSystem::current();
    return audio && !empty() ? audio->clipLength(name_) : 0.0;
}

}  // namespace engine
