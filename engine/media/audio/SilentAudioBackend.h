#pragma once

#include "engine/media/audio/AudioBackend.h"

namespace engine {

// No sound device (CI, headless runs): nothing is heard, so no samples are
// kept, but every sound lasts exactly its clip's length in the engine's real
// time, so a headless run behaves the same from one run to the next.
class SilentAudioBackend : public AudioBackend {
public:
    bool silent() const override { return true; }
    void adopt(const std::string&, PcmClip) override {}
    void release(const std::string&) override {}
    bool start(int, const std::string&, bool, float) override { return true; }
    void setVolume(int, float) override {}
    void pause(int, bool) override {}
    void resume(int) override {}
    void stop(int) override {}
    bool ended(int, double elapsed, double length, bool loop) override {
        return !loop && elapsed >= length;
    }
};

}  // namespace engine
