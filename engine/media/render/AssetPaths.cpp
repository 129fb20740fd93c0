#include "engine/media/render/AssetPaths.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {
std::string& overrideRoot() {
    static std::string dir;
    return dir;
}
}  // namespace

std::string AssetPaths::root() {
    if (!overrideRoot().empty()) return overrideRoot();
    if (const char* env = std::getenv("TT_ASSET_DIR"); env && *env) return env;
    static const std::string beside = [] {
        std::string dir = ".";
        if (char* base = SDL_GetBasePath()) {
            dir = base;
            SDL_free(base);
            if (!dir.empty() && dir.back() == '/') dir.pop_back();
        }
        return dir + "/assets";
    }();
    return beside;
}

void AssetPaths::setRoot(std::string dir) {
    overrideRoot() = std::move(dir);
}

}  // namespace engine
