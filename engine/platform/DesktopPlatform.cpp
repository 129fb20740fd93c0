/*
 * Implements the platform interface for a desktop: it answers from stored settings, hands device
 * requests to optional handlers, and passes network, folder and launching work to helper classes.
 * The constructor settles the data folder and the random seed once, falling back to the
 * environment and to system entropy. Setters store the new value and tell a handler if one is set,
 * so a handler installed later is not told of earlier changes.
 */
#include "engine/platform/DesktopPlatform.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <random>
#include <utility>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/platform/ProcessSpawner.h"

namespace engine {

namespace {

std::uint64_t entropySeed() {
    std::random_device device;
    // random_device gives 32 bits a draw, so one draw fills the high half and another the low
    // half.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

const char* orientationName(Platform::Orientation orientation) {
    switch (orientation) {
        case Platform::Orientation::LandscapeLeft:
            return "landscape-left";
        case Platform::Orientation::Portrait:
            return "portrait";
        case Platform::Orientation::AutoRotation:
            return "automatic";
    }
    return "unknown";
}

}  // namespace

DesktopPlatform::DesktopPlatform() : DesktopPlatform(Config{}) {}

DesktopPlatform::DesktopPlatform(Config config)
    : appIdentifier_(std::move(config.appIdentifier)),
      dataFolder_(config.dataFolder.empty() ? defaultDataFolder() : std::move(config.dataFolder)),
      random_(config.seed ? *config.seed : entropySeed()) {}

Platform::Reachability DesktopPlatform::reachability() const {
    if (reachabilityOverride_) return *reachabilityOverride_;
    return NetworkProbe::classify(NetworkProbe::interfaces());
}

void DesktopPlatform::setReachabilityOverride(std::optional<Reachability> reachability) {
    // An empty optional ends the override, and reachability() probes the interfaces again.
    reachabilityOverride_ = reachability;
}

bool DesktopPlatform::openUrl(const std::string& url) {
    if (!isWebUrl(url)) {
        Log::error("openUrl: refused a link that is not http or https: " + url);
        return false;
    }
    Log::info("openUrl: " + url);
    // The link is an argument of its own and, having passed isWebUrl(), starts with its scheme, so
    // xdg-open cannot take it for an option. True means only that the launcher started, not that a
    // page opened.
    return ProcessSpawner::spawnDetached({"xdg-open", url});
}

void DesktopPlatform::vibrate() {
    Log::info("vibrate");
    if (vibrateHandler_) vibrateHandler_();
}

void DesktopPlatform::quit() {
    Log::info("quit requested");
    markQuitRequested();
}

void DesktopPlatform::setOrientation(Orientation orientation) {
    // Stored before the handler runs, so a handler that asks orientation() sees the new value.
    orientation_ = orientation;
    if (orientationHandler_) orientationHandler_(orientation);
    Log::info(std::string("orientation: ") + orientationName(orientation));
}

void DesktopPlatform::setOrientationHandler(std::function<void(Orientation)> handler) {
    orientationHandler_ = std::move(handler);
}

void DesktopPlatform::setNeverSleep(bool neverSleep) {
    neverSleep_ = neverSleep;
    if (neverSleepHandler_) neverSleepHandler_(neverSleep);
}

void DesktopPlatform::setNeverSleepHandler(std::function<void(bool)> handler) {
    neverSleepHandler_ = std::move(handler);
}

bool DesktopPlatform::createFolder(const std::string& path) {
    return FileSystem::createFolder(path);
}

std::vector<std::string> DesktopPlatform::listFiles(const std::string& folder,
                                                    const std::string& wildcard) {
    return FileSystem::listFiles(folder, wildcard);
}

std::string DesktopPlatform::defaultDataFolder() {
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) {
        // A service started without HOME still has a passwd entry.
        if (const passwd* entry = getpwuid(getuid())) home = entry->pw_dir;
    }
    // home may still be null or relative here; the overload checks it again before use.
    return defaultDataFolder(std::getenv("XDG_DATA_HOME"), home);
}

std::string DesktopPlatform::defaultDataFolder(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/tidytrip";
    if (isAbsolute(home)) return std::string(home) + "/.local/share/tidytrip";
    Log::error("no usable XDG_DATA_HOME or HOME: saving under the working folder");
    return "tidytrip-data";
}

bool DesktopPlatform::isWebUrl(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::size_t rest = 0;
    if (scheme == "http") {
        rest = 7;
    } else if (scheme == "https") {
        rest = 8;
    } else {
        return false;
    }
    if (url.compare(scheme.size(), 3, "://") != 0 || url.size() <= rest) return false;
    const char hostStart = url[rest];
    if (hostStart == '/' || hostStart == '?' || hostStart == '#') return false;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters: where char is signed, UTF-8 bytes from 0x80 up would be
        // negative and count as control characters.
        if (byte < 0x20 || byte == 0x7f || c == ' ') return false;
    }
    return true;
}

}  // namespace engine
