/*
 * Turns a SQLite column of whatever type into a 32-bit integer, with a flag and a note when the
 * stored value was not already one. read() picks the route by column type: integers go straight to
 * clamped(), reals through fromReal(), and text and blobs through fromText(), which tries a whole
 * number before a real.
 */
#include "engine/store/StoredNumber.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace engine {

namespace {

// Held as 64-bit values so that kLow - 1 and kHigh + 1 can be formed without overflow.
constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();

StoredNumber::Reading clamped(std::int64_t value, StoredNumber::Reading reading) {
    if (value < kLow || value > kHigh) {
        reading.exact = false;
        // The note is built before `value` is replaced, so it names the original: 3000000000 is
        // reported as such and read as 2147483647.
        reading.note = (reading.note.empty() ? std::to_string(value) : reading.note) +
                       " lies outside the 32-bit range";
        value = value < kLow ? kLow : kHigh;
    }
    reading.value = static_cast<std::int32_t>(value);
    return reading;
}

// Cuts towards zero, so 150.9 gives 150 and -7.5 gives -7.
StoredNumber::Reading fromReal(double real, std::string note) {
    StoredNumber::Reading reading;
    reading.exact = false;
    reading.note = std::move(note);
    if (std::isnan(real)) {
        reading.note += " is not a number";
        // `value` stays empty, which marks the entry as unreadable.
        return reading;
    }
    const double whole = std::trunc(real);
    // Compared as doubles first, because casting a double that does not fit into an integer is
    // undefined. One step past the limit is enough to make clamped() pick the right end and extend
    // the note.
    if (whole < static_cast<double>(kLow) || whole > static_cast<double>(kHigh)) {
        return clamped(whole < 0 ? kLow - 1 : kHigh + 1, reading);
    }
    reading.value = static_cast<std::int32_t>(whole);
    return reading;
}

}  // namespace

StoredNumber::Reading StoredNumber::fromText(std::string_view text) {
    std::string quoted = "\"" + std::string(text.substr(0, 40)) + "\"";
    // Control and non-ASCII bytes become '?', so stored text cannot break up the log line.
    for (char& c : quoted) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    }
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {std::nullopt, false, quoted + " holds no number"};
    std::string_view digits = text.substr(first, last - first + 1);
    // std::from_chars accepts neither a leading plus sign nor leading blanks, so both are removed
    // beforehand.
    if (digits.front() == '+') digits.remove_prefix(1);
    const char* begin = digits.data();
    const char* end = begin + digits.size();

    std::int64_t whole = 0;
    // The whole text must be used up: "150" passes, while "1e3" stops after the 1 and is read
    // below as the real 1000.
    if (auto [p, ec] = std::from_chars(begin, end, whole); ec == std::errc{} && p == end) {
        return clamped(whole, {std::nullopt, false, quoted + " is text"});
    }
    double real = 0;
    if (auto [p, ec] = std::from_chars(begin, end, real);
        p == end && !digits.empty() &&
        (ec == std::errc{} || ec == std::errc::result_out_of_range)) {
        return fromReal(real, quoted + " is text");
    }
    return {std::nullopt, false, quoted + " holds no number"};
}

StoredNumber::Reading StoredNumber::read(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return clamped(sqlite3_column_int64(statement, column), {});
        case SQLITE_FLOAT: {
            const double real = sqlite3_column_double(statement, column);
            Reading reading = fromReal(real, std::to_string(real));
            // A clamped real already has its explanation; one that fits gets this one, as in
            // "150.500000 is not a whole number".
            if (reading.value && reading.note.find("outside") == std::string::npos) {
                reading.note += " is not a whole number";
            }
            return reading;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
            // SQLite gives a null pointer for an empty blob, which is treated as empty text and so
            // holds no number.
            return fromText(bytes ? std::string_view(bytes, size) : std::string_view());
        }
        default:
            return {std::nullopt, false, "NULL holds no number"};
    }
}

}  // namespace engine
