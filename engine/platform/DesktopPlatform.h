#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// The platform of a Linux desktop build. Device features a desktop lacks
// (vibration, orientation, staying awake) are remembered and handed to
// callbacks the media layer may set, so that SDL stays out of this layer.
class DesktopPlatform : public Platform {
public:
    struct Config {
        std::string appIdentifier = "com.tidytrip.game";
        // Empty: defaultDataFolder().
        std::string dataFolder;
        // Empty: seeded from the system's entropy source.
        std::optional<std::uint64_t> seed;
    };

    DesktopPlatform();
    explicit DesktopPlatform(Config config);

    Reachability reachability() const override;
    // Only http and https links are opened (with xdg-open); anything else is
    // logged and refused.
    bool openUrl(const std::string& url) override;
    void vibrate() override;
    bool hasAccelerometer() const override { return false; }
    void quit() override;
    void setOrientation(Orientation orientation) override;
    Orientation orientation() const override { return orientation_; }
    void setNeverSleep(bool neverSleep) override;
    bool neverSleep() const override { return neverSleep_; }
    std::string appIdentifier() const override { return appIdentifier_; }
    std::string dataFolder() const override { return dataFolder_; }
    bool createFolder(const std::string& path) override;
    std::vector<std::string> listFiles(const std::string& folder,
                                       const std::string& wildcard) override;
    Random& random() override { return random_; }

    // Reports this instead of what the interfaces say (the --offline option).
    void setReachabilityOverride(std::optional<Reachability> reachability);
    void setVibrateHandler(std::function<void()> handler) { vibrateHandler_ = std::move(handler); }
    // Called on every change request, also with the current value.
    void setOrientationHandler(std::function<void(Orientation)> handler);
    void setNeverSleepHandler(std::function<void(bool)> handler);

    // $XDG_DATA_HOME/tidytrip, else $HOME/.local/share/tidytrip; unset, empty
    // or relative variables are skipped as the XDG rules say.
    static std::string defaultDataFolder();
    static std::string defaultDataFolder(const char* xdgDataHome, const char* home);
    // True for an http:// or https:// link with a host and no control characters.
    static bool isWebUrl(const std::string& url);

private:
    std::string appIdentifier_;
    std::string dataFolder_;
    Random random_;
    std::optional<Reachability> reachabilityOverride_;
    Orientation orientation_ = Orientation::LandscapeLeft;
    bool neverSleep_ = false;
    std::function<void()> vibrateHandler_;
    std::function<void(Orientation)> orientationHandler_;
    std::function<void(bool)> neverSleepHandler_;
};

}  // namespace engine
