/*
 * Renames a file and its SQLite companions to one free, time-stamped name. The name is chosen
 * before anything moves, so all three keep matching suffixes.
 */
#include "engine/store/DamagedFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Links are not followed, so a dangling link still counts as taken; a path that cannot be examined
// counts as absent.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool moveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) Log::error("cannot move " + from + " to " + to + ": " + ec.message());
    return !ec;
}

}  // namespace

std::string DamagedFile::freeName(const std::string& path, const std::string& tag) {
    const std::string base = path + "." + tag + "-" + stamp();
    std::string target = base;
    for (int n = 1; exists(target) || exists(target + "-wal") || exists(target + "-shm"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    return target;
}

std::string DamagedFile::setAside(const std::string& path) {
    const std::string target = freeName(path, "broken");

    const bool hadFile = exists(path);
    // Stopping here keeps the -wal beside the main file that could not move.
    if (hadFile && !moveFile(path, target)) return {};
    // Also reached without a main file, to clear orphaned companions; a failed move here is logged
    // but leaves the result unchanged.
    for (const char* companion : {"-wal", "-shm"}) {
        if (exists(path + companion)) moveFile(path + companion, target + companion);
    }
    if (!hadFile) return {};
    Log::error("set the unusable file " + path + " aside as " + target);
    return target;
}

}  // namespace engine
