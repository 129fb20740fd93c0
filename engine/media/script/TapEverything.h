#pragma once

#include <optional>
#include <string>

#include "engine/media/script/ScriptRunner.h"

namespace engine {

// Two script commands that play like a child who taps at everything, and
// check that the game always leaves a way on.
//
// `tap-all [except @Name ...]` taps, one after another, the centre of every
// button and every touchable picture (collider) of the current scene, shown
// or hidden, active or not: what lies there on screen gets the tap, as it
// would under a finger. After each tap some button must come to be
// pressable, as `expect-way-on` asks, before the next tap. Objects named
// after "except" are left alone (a quit button would end the run).
//
// `drag-all [except @Name ...]` drags every touchable picture (collider)
// that is shown, one after another, onto the next few of them, the screen's
// middle and the top-right corner, lifting the finger there, and asks for a
// way on after each drag, as tap-all does.
//
// `expect-way-on [SECONDS]` (10 s when left out) waits until some button can
// be pressed: shown, interactable, and the first thing a tap at its centre
// reaches. Each new scene gets the full time for its fade and intro, and a
// game that plays on by itself up to four times as long. A game frozen on a
// bare screen, left on one with nothing to press, or only looping an idle
// animation behind a veil, fails.
class TapEverything {
public:
    static std::optional<ScriptStep> parseTapAll(const ScriptRunner::Args& args,
                                                 std::string& error);
    static std::optional<ScriptStep> parseDragAll(const ScriptRunner::Args& args,
                                                  std::string& error);
    static std::optional<ScriptStep> parseExpectWayOn(const ScriptRunner::Args& args,
                                                      std::string& error);
    // The name of a button a tap could press now, if there is one.
    static std::optional<std::string> pressableButton();
};

}  // namespace engine
