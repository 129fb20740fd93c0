#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/audio/synth/PcmClip.h"

namespace engine {

// Every recipe (`NAME.sfx`) of one folder, by name. A clip is rendered the
// first time it is asked for and kept. A missing or broken recipe is logged
// once and reads as an empty, silent clip, so a sound mistake never stops the
// game. clip() and renderAll() are for the main thread only.
class SoundLibrary {
public:
    explicit SoundLibrary(std::string folder, int sampleRate = 48000);

    // True when the folder holds a recipe of that name (even a broken one).
    bool has(std::string_view name) const;
    // The names of every recipe, sorted.
    std::vector<std::string> names() const;
    // The rendered clip; it stays valid and unchanged as long as the library.
    const PcmClip& clip(std::string_view name);
    // Renders everything not yet rendered, e.g. during a loading screen.
    void renderAll();
    // Renders the clip afresh, keeping nothing. Safe on any thread: it reads
    // only the recipe file and what the constructor found.
    PcmClip render(const std::string& name) const;

private:
    std::string folder_;
    int sampleRate_;
    std::map<std::string, std::string, std::less<>> files_;  // name -> path
    std::map<std::string, PcmClip, std::less<>> clips_;
};

}  // namespace engine
