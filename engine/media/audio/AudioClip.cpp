#include "engine/media/audio/AudioClip.h"

#include "engine/media/audio/AudioSystem.h"

namespace engine {

double AudioClip::length() const {
    AudioSystem* audio = AudioSystem::current();
    return audio && !empty() ? audio->clipLength(name_) : 0.0;
}

}  // namespace engine
