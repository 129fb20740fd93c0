#pragma once

#include <string>
#include <string_view>

namespace engine {

// Tells a player who starts the game where no window can appear (a remote
// shell, a container) what is missing, instead of playing on invisibly.
// Without a display SDL still starts, on a video driver that shows nothing.
class DisplayCheck {
public:
    // Before SDL_Init: when no Wayland compositor can be reached, leaves the
    // Wayland driver out of SDL's search so that its client library does not
    // print an error of its own. Changes nothing when SDL_VIDEODRIVER is set.
    static void skipUnreachableWayland();

    // After SDL_Init: empty when SDL's video driver shows windows, else the
    // one line to tell the player.
    static std::string missingDisplay();

    // SDL's drivers that draw into memory only.
    static bool isInvisibleDriver(std::string_view name);
};

}  // namespace engine
