#pragma once

namespace tidy {

// Tells the ad service what it needs of the shell: the scene an advert is
// shown for, the car rush's banner place and the store page behind the
// grown-ups' gate.
class AdsHostSetup {
public:
    static void install();
    static void uninstall();
};

}  // namespace tidy
