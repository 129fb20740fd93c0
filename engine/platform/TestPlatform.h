#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// A platform for tests and tools: it records what the game asked for and
// lets the test decide what the device reports. Folder operations are real,
// inside the data folder the test hands over.
class TestPlatform : public Platform {
public:
    // With no data folder, a private temporary one is made on first use and
    // removed again with the platform.
    explicit TestPlatform(std::string dataFolder = {}, std::uint64_t seed = 1,
                          std::string appIdentifier = "com.tidytrip.game");
    ~TestPlatform() override;
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    Reachability reachability() const override { return reachability_; }
    bool openUrl(const std::string& url) override;
    void vibrate() override { ++vibrations_; }
    bool hasAccelerometer() const override { return hasAccelerometer_; }
    void quit() override;
    void setOrientation(Orientation orientation) override;
    Orientation orientation() const override { return orientation_; }
    void setNeverSleep(bool neverSleep) override { neverSleep_ = neverSleep; }
    bool neverSleep() const override { return neverSleep_; }
    std::string appIdentifier() const override { return appIdentifier_; }
    std::string dataFolder() const override;
    bool createFolder(const std::string& path) override;
    std::vector<std::string> listFiles(const std::string& folder,
                                       const std::string& wildcard) override;
    Random& random() override { return random_; }

    void setReachability(Reachability reachability) { reachability_ = reachability; }
    // A tablet's, as opposed to a desktop's (the default).
    void setHasAccelerometer(bool has) { hasAccelerometer_ = has; }
    // Whether openUrl() reports success.
    void setOpenUrlSucceeds(bool succeeds) { openUrlSucceeds_ = succeeds; }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    int vibrations() const { return vibrations_; }
    int quitCalls() const { return quitCalls_; }
    const std::vector<Orientation>& orientationRequests() const { return orientationRequests_; }
    const std::vector<std::string>& createdFolders() const { return createdFolders_; }

private:
    Reachability reachability_ = Reachability::LocalNetwork;
    Orientation orientation_ = Orientation::LandscapeLeft;
    bool neverSleep_ = false;
    bool hasAccelerometer_ = false;
    bool openUrlSucceeds_ = true;
    std::string appIdentifier_;
    mutable std::string dataFolder_;
    mutable bool ownsDataFolder_ = false;
    Random random_;
    std::vector<std::string> openedUrls_;
    int vibrations_ = 0;
    int quitCalls_ = 0;
    std::vector<Orientation> orientationRequests_;
    std::vector<std::string> createdFolders_;
};

}  // namespace engine
