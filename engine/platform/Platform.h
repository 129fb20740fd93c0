#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Random.h"

namespace engine {

// What the game asks of the device it runs on. The desktop build installs a
// DesktopPlatform; tests and tools get a TestPlatform unless they install
// one of their own. Used from the main thread only.
class Platform {
public:
    enum class Reachability { NotReachable, CarrierData, LocalNetwork };
    enum class Orientation { LandscapeLeft, Portrait, AutoRotation };

    virtual ~Platform() = default;

    virtual Reachability reachability() const = 0;
    // Returns false when the link was refused or nothing could be launched.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void vibrate() = 0;
    // Whether the device feels being tilted: a tablet or phone does, a
    // desktop steers with its arrow keys instead.
    virtual bool hasAccelerometer() const = 0;
    // Asks the main loop to end after the current frame.
    virtual void quit() = 0;
    virtual void setOrientation(Orientation orientation) = 0;
    virtual Orientation orientation() const = 0;
    virtual void setNeverSleep(bool neverSleep) = 0;
    virtual bool neverSleep() const = 0;
    virtual std::string appIdentifier() const = 0;
    virtual std::string dataFolder() const = 0;
    // Creates the folder and any missing parents; true if it exists afterwards.
    virtual bool createFolder(const std::string& path) = 0;
    // Names (not paths) of the regular files in `folder` matching `wildcard`
    // ('*' and '?'), sorted; empty when the folder cannot be read.
    virtual std::vector<std::string> listFiles(const std::string& folder,
                                               const std::string& wildcard) = 0;
    virtual Random& random() = 0;

    bool quitRequested() const { return quitRequested_.load(); }

    // The installed platform; a TestPlatform is made on first use if none was.
    // Ask again rather than keeping the reference: install() destroys the old one.
    static Platform& current();
    // Replaces the current platform; nullptr goes back to the default.
    static void install(std::unique_ptr<Platform> platform);

protected:
    void markQuitRequested() { quitRequested_.store(true); }

private:
    std::atomic<bool> quitRequested_{false};
};

}  // namespace engine
