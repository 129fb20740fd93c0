#include "engine/media/audio/AlsaQuiet.h"

#include <dlfcn.h>

namespace engine {

namespace {

// The shape of ALSA's snd_lib_error_handler_t.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* fmt, ...);
using SetHandler = int (*)(ErrorHandler);

void ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaQuiet::install() {
    static const bool done = [] {
        // SDL opens the same soname later and gets this very copy, which is
        // kept loaded for the whole run on purpose.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(ignore);
        return true;
    }();
    (void)done;
}

}  // namespace engine
