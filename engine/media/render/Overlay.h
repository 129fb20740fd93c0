#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace engine {

class Painter;

// Immediate-mode draws above the world and the UI (the screen fader).
// Rects are logical screen pixels, bottom-left origin. A lower depth is drawn
// later, so it lies on top; equal depths keep the order they were asked in.
class Overlay {
public:
    struct Command {
        std::string sprite;  // empty: a plain fill
        Rect screen;
        Color tint;
        int depth = 0;
    };

    // The sprite stretched over `screen`.
    void drawTexture(std::string sprite, Rect screen, Color tint, int depth = 0);
    void fillRect(Rect screen, Color color, int depth = 0);
    void push(Command command) { commands_.push_back(std::move(command)); }

    const std::vector<Command>& commands() const { return commands_; }
    void clear() { commands_.clear(); }
    // Moves everything asked so far into `into` (emptied first), keeping
    // the buffers for the next frame.
    void takeCommands(std::vector<Command>& into) {
        into.clear();
        commands_.swap(into);
    }
    // Draws everything asked this frame and forgets it.
    void flush(Painter& painter);

private:
    std::vector<Command> commands_;
};

}  // namespace engine
