#pragma once

#include <memory>

#include "services/ads/DesktopAdsSdk.h"

namespace engine {
class ScriptRunner;
}

namespace tidy {

// Wiring of the desktop build's adverts.
class DesktopAdsSetup {
public:
    // Installs the stand-in SDK, shown in our own art, as the current SDK.
    static std::shared_ptr<DesktopAdsSdk> install(
        DesktopAdsSdk::FillMode mode = DesktopAdsSdk::FillMode::Fill);
    // The script command "ads fill|nofill|showfail": how later requests end.
    static void addScriptCommands(engine::ScriptRunner& runner);
};

}  // namespace tidy
