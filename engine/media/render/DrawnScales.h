#pragma once

#include <string>
#include <string_view>

namespace engine {

// The largest scale each picture is drawn at (output pixels per picture
// pixel) for more than a moment, gathered while the game plays so that the
// build can rasterise every picture at the size it is really drawn at. Off
// unless started: a draw then costs one test.
class DrawnScales {
public:
    static void start();
    static bool on() { return on_; }
    // `width` x `height` is the picture's own size.
    static void record(std::string_view name, float scale, int width, int height);
    // Lines "NAME SCALE WIDTH HEIGHT", sorted by name; false when the file
    // cannot be written.
    static bool write(const std::string& path);
    static void clear();

private:
    static inline bool on_ = false;
};

}  // namespace engine
