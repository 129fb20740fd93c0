/*
 * Registers a script command that polls the analytics journal until a wanted event turns up or
 * time runs out. Parsing yields a step, and the runner calls that step again for as long as it
 * answers "again". All steps made through one add call share a cursor into the journal, which is
 * what ties each search to the one before it.
 */
#include "services/analytics/AnalyticsScriptCommands.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/media/script/ScriptRunner.h"
#include "engine/media/script/ScriptTokens.h"
#include "services/analytics/JournalingAnalyticsService.h"

namespace tidy {

namespace {

struct Expected {
    std::string category;
    std::string kind;
    std::string text;
};

// The wildcard applies to the text only; category and kind must be equal to the letter.
bool matches(const AnalyticsRecord& r, const Expected& e) {
    return r.name == e.category && r.param == e.kind && (e.text == "*" || r.value == e.text);
}

std::string describe(const Expected& e) {
    return "\"" + e.category + "\" \"" + e.kind + "\" \"" + e.text + "\"";
}

}  // namespace

void AnalyticsScriptCommands::add(engine::ScriptRunner& runner) {
    // Where the next search starts: just past the last event found.
    auto cursor = std::make_shared<std::size_t>(0);
    runner.addCommand(
        "expect-event",
        [cursor](const engine::ScriptRunner::Args& args,
                 std::string& error) -> std::optional<engine::ScriptStep> {
            if (args.size() < 3 || args.size() > 4) {
                error = "expect-event takes CATEGORY KIND TEXT [SECONDS]";
                return std::nullopt;
            }
            double timeout = 5;
            if (args.size() == 4) {
                auto s = engine::ScriptTokens::seconds(args[3], error);
                if (!s) return std::nullopt;
                timeout = *s;
            }
            Expected want{args[0], args[1], args[2]};
            // Belongs to this one step and stays empty until its first poll, so the timeout counts
            // from when the step starts running, not from when the line was parsed.
            auto began = std::make_shared<std::optional<double>>();
            return engine::ScriptStep([cursor, want, timeout, began](engine::ScriptRunner&) {
                auto* journal = JournalingAnalyticsService::installed();
                if (!journal) return engine::StepResult::failed("analytics keep no journal");
                const double now = engine::Time::unscaledTime();
                if (!*began) *began = now;
                // The journal may have let go of events past the cursor. With the cursor at 5 and
                // firstIndex at 10000 the search starts at 10000, since at() is not valid below
                // that.
                std::size_t i = std::max(*cursor, journal->firstIndex());
                for (; i < journal->endIndex(); ++i) {
                    // Events that don't match are passed over, and a hit moves the cursor beyond
                    // them too, so later steps can no longer find them.
                    if (matches(journal->at(i), want)) {
                        *cursor = i + 1;
                        return engine::StepResult::done();
                    }
                }
                // Checked after the search, so a step looks through the journal at least once
                // whatever its timeout. The small margin absorbs rounding: 4.999995 seconds
                // already counts as 5.
                if (now - **began + 1e-5 >= timeout) {
                    std::string seen = "no event " + describe(want) + " after the last one found";
                    if (journal->endIndex() > *cursor) {
                        const auto& last = journal->at(journal->endIndex() - 1);
                        seen += "; the newest is \"" + last.name + "\" \"" + last.param + "\" \"" +
                                last.value + "\"";
                    }
                    return engine::StepResult::failed(seen);
                }
                return engine::StepResult::again();
            });
        });
}

}  // namespace tidy
