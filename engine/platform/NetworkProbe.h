#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// Tells from the machine's network interfaces whether the game is online.
// A desktop cannot ask a modem what it is, so a mobile-broadband interface is
// recognised by its conventional name.
class NetworkProbe {
public:
    struct Interface {
        std::string name;
        bool up = false;
        bool running = false;
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address
    };

    // The interfaces as getifaddrs reports them, one entry per address; empty
    // (with a logged error) if they cannot be read.
    static std::vector<Interface> interfaces();
    // LocalNetwork if any usable interface is not a cellular one, CarrierData
    // if only cellular ones are usable, else NotReachable. Usable means up,
    // running, not loopback and with an address.
    static Platform::Reachability classify(const std::vector<Interface>& interfaces);
    static bool isCellularName(const std::string& name);
};

}  // namespace engine
