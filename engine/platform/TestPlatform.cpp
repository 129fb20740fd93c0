/*
 * Records what is asked of the device for a test to inspect, and passes folder work on to
 * FileSystem, which acts on the real disk. The data folder is settled late: with none given, the
 * first dataFolder() call makes a temporary one, and the destructor deletes it.
 */
#include "engine/platform/TestPlatform.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

TestPlatform::TestPlatform(std::string dataFolder, std::uint64_t seed, std::string appIdentifier)
    : appIdentifier_(std::move(appIdentifier)), dataFolder_(std::move(dataFolder)), random_(seed) {}

TestPlatform::~TestPlatform() {
    // True only when mkdtemp made the folder, so one handed in by the test is left alone. The
    // error_code keeps a failed removal from throwing out of the destructor.
    if (ownsDataFolder_) {
        std::error_code ec;
        fs::remove_all(dataFolder_, ec);
    }
}

bool TestPlatform::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return openUrlSucceeds_;
}

void TestPlatform::quit() {
    ++quitCalls_;
    markQuitRequested();
}

void TestPlatform::setOrientation(Orientation orientation) {
    orientation_ = orientation;
    orientationRequests_.push_back(orientation);
}

std::string TestPlatform::dataFolder() const {
    if (dataFolder_.empty()) {
        std::error_code ec;
        const fs::path tmp = fs::temp_directory_path(ec);
        // mkdtemp replaces the X's in this string with the real name. Without a system temporary
        // folder the path is relative to the working directory.
        std::string pattern =
            (ec ? fs::path("tidytrip-test-XXXXXX") : tmp / "tidytrip-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            ownsDataFolder_ = true;
        } else {
            // Folder operations in it will fail and log; nothing else depends on it.
            Log::error("TestPlatform: cannot make a temporary data folder");
        }
        // Stored after a failure too, so later calls return the same path instead of trying again.
        dataFolder_ = pattern;
    }
    return dataFolder_;
}

bool TestPlatform::createFolder(const std::string& path) {
    createdFolders_.push_back(path);
    return FileSystem::createFolder(path);
}

std::vector<std::string> TestPlatform::listFiles(const std::string& folder,
                                                 const std::string& wildcard) {
    return FileSystem::listFiles(folder, wildcard);
}

}  // namespace engine
