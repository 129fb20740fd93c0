#include "engine/media/render/AssetPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

// Where an installed binary finds its data, relative to the binary's folder;
// the build sets it from the install layout.
#ifndef TT_INSTALLED_ASSET_DIR
#define TT_INSTALLED_ASSET_DIR "../share/tidytrip"
#endif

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
    static const std::string found = [] {
        std::string dir = ".";
        if (char* base = SDL_GetBasePath()) {
            dir = base;
            SDL_free(base);
            if (!dir.empty() && dir.back() == '/') dir.pop_back();
        }
        // A build folder keeps its assets beside the binary; an installed
        // binary in PREFIX/bin reads PREFIX/share/tidytrip, wherever PREFIX is.
        std::error_code ec;
        if (std::filesystem::is_directory(dir + "/assets", ec)) return dir + "/assets";
        const std::string installed = dir + "/" + TT_INSTALLED_ASSET_DIR;
        if (std::filesystem::is_directory(installed, ec)) {
            return std::filesystem::path(installed).lexically_normal().string();
        }
        return dir + "/assets";
    }();
    return found;
}

void AssetPaths::setRoot(std::string dir) {
    overrideRoot() = std::move(dir);
}

}  // namespace engine
