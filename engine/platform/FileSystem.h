#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The folder operations both platforms share. Failures are logged and
// reported by the return value; nothing here throws.
class FileSystem {
public:
    // Creates the folder and any missing parents; true if it is a folder afterwards.
    static bool createFolder(const std::string& path);
    // Names of the regular files directly in `folder` that match `wildcard`,
    // sorted byte-wise. An empty wildcard matches everything.
    static std::vector<std::string> listFiles(const std::string& folder,
                                              const std::string& wildcard);
    // '*' matches any run of characters (also none), '?' exactly one;
    // everything else matches itself, case-sensitively.
    static bool wildcardMatch(std::string_view pattern, std::string_view name);
};

}  // namespace engine
