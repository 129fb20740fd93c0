#include "engine/media/render/DrawnScales.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace engine {

namespace {
// Draws counted by scale, in hundredths.
struct Seen {
    std::map<int, long> draws;
    int width = 0;
    int height = 0;
};

// A scale held only for a moment (a camera swooping in, a popup's
// overshoot) is not worth sharper pixels kept for the whole scene.
constexpr long kHeldDraws = 60;
std::map<std::string, Seen, std::less<>>& table() {
    static std::map<std::string, Seen, std::less<>> t;
    return t;
}
}  // namespace

void DrawnScales::start() {
    on_ = true;
}

void DrawnScales::record(std::string_view name, float scale, int width, int height) {
    if (!on_ || name.empty() || !std::isfinite(scale) || scale <= 0) return;
    auto& t = table();
    auto it = t.find(name);
    if (it == t.end()) it = t.emplace(std::string(name), Seen{}).first;
    Seen& seen = it->second;
    ++seen.draws[static_cast<int>(std::ceil(scale * 100 - 1e-3))];
    seen.width = width;
    seen.height = height;
}

bool DrawnScales::write(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    for (const auto& [name, seen] : table()) {
        // The largest scale drawn at least kHeldDraws times, counting every
        // larger draw too; a picture drawn fewer times in all: its largest.
        long held = 0;
        int scale = seen.draws.rbegin()->first;
        for (auto d = seen.draws.rbegin(); d != seen.draws.rend(); ++d) {
            held += d->second;
            scale = d->first;
            if (held >= kHeldDraws) break;
        }
        if (held < kHeldDraws) scale = seen.draws.rbegin()->first;
        std::fprintf(f, "%s %.2f %d %d\n", name.c_str(), scale / 100.0, seen.width, seen.height);
    }
    return std::fclose(f) == 0;
}

void DrawnScales::clear() {
    table().clear();
    on_ = false;
}

}  // namespace engine
