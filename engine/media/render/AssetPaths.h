#pragma once

#include <string>

namespace engine {

// Where art and sounds are read from: env TT_ASSET_DIR, else "assets" beside
// the running binary (a build folder), else the installed data folder found
// from the binary's own place (PREFIX/bin -> PREFIX/share/tidytrip).
class AssetPaths {
public:
    static std::string root();
    static std::string art(const std::string& stem) { return root() + "/art/" + stem + ".png"; }
    // Tests point the engine elsewhere; an empty string goes back to the default.
    static void setRoot(std::string dir);
};

}  // namespace engine
