#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

struct SoundHold;

// A sound by name, as the scene editor would reference it. While any clip
// naming a sound exists, the running AudioSystem keeps that sound (or makes
// it, when a scene loads); once the last one is gone, the next scene change
// lets it go. An empty clip (or an unknown name) plays nothing.
class AudioClip {
public:
    AudioClip() = default;
    static AudioClip named(std::string name);

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    // Seconds of sound; 0 for an empty or unknown clip, or with no AudioSystem.
    double length() const;

    bool operator==(const AudioClip& other) const { return name_ == other.name_; }

private:
    std::string name_;
    std::shared_ptr<const SoundHold> hold_;
};

}  // namespace engine
