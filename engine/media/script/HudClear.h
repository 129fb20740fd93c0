#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/media/script/ScriptRunner.h"

namespace engine {

// `expect-hud-clear [@Name | X Y W H] ...` checks what a child sees of the
// scene's buttons: no shown button may lie over another, and none over the
// things named (objects, or boxes of screen pixels from their top-left
// corner), which are what the scene is about. A button counts while it is
// active, its face is visible and at its centre nothing but a button is
// drawn over it (one behind a popup's veil does not). Square buttons are
// round on screen and are checked as circles; a button inside another (a
// badge on a card) belongs to it.
class HudClear {
public:
    struct Shown {
        std::string name;
        Rect rect;
        bool round = false;
    };

    static std::optional<ScriptStep> parse(const ScriptRunner::Args& args, std::string& error);
    // The first overlap among the buttons shown now on a screen of this size
    // and the given subjects, described for a failure; nullopt when clear.
    static std::optional<std::string> firstOverlap(const std::vector<Shown>& subjects, Vec2 screen);
    // Whether two shapes cover a common area wider than a hairline.
    static bool overlap(const Shown& a, const Shown& b);
};

}  // namespace engine
