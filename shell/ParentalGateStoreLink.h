#pragma once

#include <string>

namespace tidy {

// The one link out of the game: the store's details page for this app. Only
// the configured address with the app identifier appended is ever opened,
// and only after the grown-ups' question has been answered.
class ParentalGateStoreLink {
public:
    // The store's details-page address; the app identifier goes at its end.
    static inline std::string storeAddress = "https://play.google.com/store/apps/details?id=";

    // The page's address, or empty when the app identifier is not a plain
    // package name (letters, digits, '.' and '_'), so nothing else can ride
    // along in the link.
    static std::string url();
    // Opens url(); false (logged) when there is nothing safe to open or the
    // device refused.
    static bool open();
};

}  // namespace tidy
