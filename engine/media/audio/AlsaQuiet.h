#pragma once

namespace engine {

// ALSA prints its own lines to standard error whenever a device fails to
// open (a machine without a sound card prints nine of them), before SDL gets
// to report the failure in one sentence. Installing a silent error handler
// in the library SDL is about to load keeps that noise out of the player's
// terminal; SDL's own error still says what went wrong.
class AlsaQuiet {
public:
    // Call before SDL's audio starts. Does nothing where ALSA is absent.
    static void install();
};

}  // namespace engine
