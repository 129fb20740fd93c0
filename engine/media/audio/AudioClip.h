#pragma once

#include <string>
#include <utility>

namespace engine {

// A sound by name, as the scene editor would reference it. The sound itself
// is made by the AudioSystem's library when first played; an empty clip (or
// an unknown name) plays nothing.
class AudioClip {
public:
    AudioClip() = default;
    static AudioClip named(std::string name) { return AudioClip(std::move(name)); }

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    // Seconds of sound; 0 for an empty or unknown clip, or with no AudioSystem.
    double length() const;

    bool operator==(const AudioClip&) const = default;

private:
    explicit AudioClip(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

}  // namespace engine
