/*
 * Hooks the engine's log for the object's lifetime and keeps error lines in a list a test can
 * search.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

// Collects the error lines logged while it lives, keeping the test output quiet.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setCapture([this](bool isError, std::string_view line) {
            if (isError) errors.emplace_back(line);
        });
    }
    ~LogCapture() { engine::Log::clearCapture(); }
    // The callback holds this object's address, and a copy's destructor would end the capture
    // early.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Matches any part of a single line, case-sensitively; text spanning two entries is not found.
    bool mentions(std::string_view text) const {
        for (const auto& line : errors) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> errors;
};
