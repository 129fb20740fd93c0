#pragma once

namespace engine {
class ScriptRunner;
}

namespace tidy {

// The script command
//   expect-event CATEGORY KIND TEXT [SECONDS]
// waits up to SECONDS (default 5) for an analytics event of that category,
// kind and text ("*" matches any text) reported after the one the previous
// expect-event found, so a script also checks the order of its events.
class AnalyticsScriptCommands {
public:
    static void add(engine::ScriptRunner& runner);
};

}  // namespace tidy
