#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

// Collects the debug log for the life of a test.
struct LogRecorder {
    struct Line {
        bool error;
        std::string text;
    };
    std::vector<Line> lines;

    LogRecorder() {
        engine::Log::setCapture([this](bool isError, std::string_view line) {
            lines.push_back({isError, std::string(line)});
        });
    }
    ~LogRecorder() { engine::Log::clearCapture(); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    int count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const Line& l) { return l.text == text; }));
    }
    bool has(const std::string& text) const { return count(text) > 0; }
    bool hasError(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
            return l.error && l.text.find(part) != std::string::npos;
        });
    }
    void clear() { lines.clear(); }
};

// A first base for a fixture that records the log, so that the recorder is
// made before its engine and outlives it: the scene's last lines are kept too.
struct RecordsLog {
    LogRecorder log;
};
