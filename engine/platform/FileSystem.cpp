/*
 * Creates folders and lists files through std::filesystem, using its error-code overloads so that
 * failures come back as values to be logged. listFiles() passes each regular file's name through
 * wildcardMatch(), which works on plain text and never touches the disk.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

bool FileSystem::createFolder(const std::string& path) {
    if (path.empty()) {
        Log::error("createFolder: empty path");
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code statError;
    // The folder's presence decides, not the error from creating it, so a folder that already
    // exists counts as success.
    if (fs::is_directory(path, statError)) return true;
    Log::error("createFolder: cannot create " + path + ": " +
               (ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

std::vector<std::string> FileSystem::listFiles(const std::string& folder,
                                               const std::string& wildcard) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        Log::error("listFiles: cannot read " + folder + ": " + ec.message());
        return names;
    }
    const std::string_view pattern = wildcard.empty() ? std::string_view("*") : wildcard;
    while (it != fs::directory_iterator()) {
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            std::string name = it->path().filename().string();
            if (wildcardMatch(pattern, name)) names.push_back(std::move(name));
        }
        it.increment(ec);
        // Names gathered before the failure are still sorted and returned.
        if (ec) break;
    }
    if (ec) Log::error("listFiles: reading " + folder + " stopped early: " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

bool FileSystem::wildcardMatch(std::string_view pattern, std::string_view name) {
    // Greedy matching with one backtrack point: linear in practice, and no
    // recursion for a pattern full of stars to blow up on.
    std::size_t p = 0, n = 0;
    // The last star seen and where its run of characters ends. For "*ab" against "aab", the star
    // first takes nothing and 'b' fails on the second 'a'; the star then takes one character,
    // matching resumes at index 1, and "ab" fits.
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // Tested before the literal comparison, so a star in the pattern stays a wildcard even
        // when the name holds a '*' there.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace engine
