#pragma once

#include <string>

namespace tidy {

// The one link out of the game: the store's details page for this app, as a
// web page or in the device's store app. Only a configured address with a
// package name appended is ever opened, and only after the grown-ups'
// question has been answered.
class ParentalGateStoreLink {
public:
    // The store's details-page address; the app identifier goes at its end.
    static inline std::string storeAddress = "https://play.google.com/store/apps/details?id=";
    // The same page in the device's store app; a package name goes at its end.
    static constexpr const char* kMarketAddress = "market://details?id=";

    // The web page for this app's identifier.
    static std::string url();
    // `address` with `packageName` at its end, or empty when the name is not a
    // plain package name (letters, digits, '.' and '_'), so nothing else can
    // ride along in the link.
    static std::string url(const std::string& address, const std::string& packageName);
    // Open url(); false (logged) when there is nothing safe to open or the
    // device refused.
    static bool open();
    static bool open(const std::string& address, const std::string& packageName);
};

}  // namespace tidy
