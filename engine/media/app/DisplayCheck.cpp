/*
 * Works out from the environment and SDL's choice of video driver whether a window can appear.
 * skipUnreachableWayland() narrows the search before SDL_Init; missingDisplay() judges the result
 * afterwards.
 */
#include "engine/media/app/DisplayCheck.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {

// A variable set to an empty string counts as unset.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool DisplayCheck::isInvisibleDriver(std::string_view name) {
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

void DisplayCheck::skipUnreachableWayland() {
    if (isSet("SDL_VIDEODRIVER")) return;
    // libwayland looks for its socket in XDG_RUNTIME_DIR unless
    // WAYLAND_DISPLAY is an absolute path.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (isSet("XDG_RUNTIME_DIR") || (wayland && wayland[0] == '/')) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        // Naming a driver that SDL only uses on request would select it.
        if (name == "wayland" || name == "dummy" || name == "evdev") continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    // SDL's own order is kept: x11, wayland, dummy becomes "x11". With nothing left, no hint is
    // set and SDL searches as usual.
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

std::string DisplayCheck::missingDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // No driver at all counts as missing too. SDL_VIDEODRIVER is blamed first below, since a
    // driver it names is used whatever the display variables say.
    if (driver && !isInvisibleDriver(driver)) return {};
    std::string why;
    if (isSet("SDL_VIDEODRIVER")) {
        why = std::string("SDL_VIDEODRIVER=") + std::getenv("SDL_VIDEODRIVER") + " shows no window";
    } else if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        why = "DISPLAY and WAYLAND_DISPLAY are unset";
    } else {
        why = "no X11 or Wayland display could be reached";
    }
    return "no display to open a window on (" + why +
           "); --headless runs the game without a window";
}

}  // namespace engine
