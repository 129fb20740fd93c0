#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

// Reads one stored value as the 32-bit whole number the game keeps there.
// The file is outside input: a value may have been written by hand or by an
// older or broken program as text, a real, a blob, NULL or a number out of
// range. Whatever holds a number gives its whole value, clamped to the
// 32-bit range; only what holds no number at all is unreadable.
class StoredNumber {
public:
    struct Reading {
        std::optional<std::int32_t> value;  // empty: no number could be read
        bool exact = true;                  // false: the value was changed to fit
        std::string note;                   // what was odd about it, for the log
    };

    static Reading read(sqlite3_stmt* statement, int column);
    // The number written in `text` ("150", " -7 ", "150.5", "1e3"), if any.
    static Reading fromText(std::string_view text);
};

}  // namespace engine
