/*
 * Builds the store page's link from an address and the app's own identifier, and asks the platform
 * to open it. The overloads without arguments fill in the stored address and the running app's
 * identifier.
 */
#include "shell/ParentalGateStoreLink.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace tidy {

namespace {

// The name is appended to the address as it is, so characters with a meaning in a link, such as
// '/' or '&', must be kept out. The cast is needed because isalnum is undefined for negative char
// values.
bool plainPackageName(const std::string& id) {
    if (id.empty() || id.front() == '.' || id.back() == '.') return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

}  // namespace

std::string ParentalGateStoreLink::url() {
    return url(storeAddress, engine::Platform::current().appIdentifier());
}

std::string ParentalGateStoreLink::url(const std::string& address, const std::string& packageName) {
    if (address.empty() || !plainPackageName(packageName)) return {};
    return address + packageName;
}

bool ParentalGateStoreLink::open() {
    return open(storeAddress, engine::Platform::current().appIdentifier());
}

// An empty link means url() refused its input, and the platform is then not called.
bool ParentalGateStoreLink::open(const std::string& address, const std::string& packageName) {
    const std::string link = url(address, packageName);
    if (link.empty()) {
        engine::Log::error("Store page not opened: the app identifier is not a plain package name");
        return false;
    }
    if (!engine::Platform::current().openUrl(link)) {
        engine::Log::info("The device could not open the store page");
        return false;
    }
    return true;
}

}  // namespace tidy
