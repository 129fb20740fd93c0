/*
 * Copies the system's interface list into plain records and derives the kind of connection from
 * them. classify() works only on the records it is given, so it can be run on made-up interfaces
 * without touching the system.
 */
#include "engine/platform/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/platform/Log.h"

namespace engine {

std::vector<NetworkProbe::Interface> NetworkProbe::interfaces() {
    std::vector<Interface> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::error(std::string("network: cannot list interfaces: ") + std::strerror(errno));
        return result;
    }
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        Interface entry;
        // Copied into a string, since the list's own memory is released below.
        entry.name = it->ifa_name ? it->ifa_name : "";
        entry.up = (it->ifa_flags & IFF_UP) != 0;
        entry.running = (it->ifa_flags & IFF_RUNNING) != 0;
        entry.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        // getifaddrs may leave the address null, so that is checked before the family is read.
        entry.hasAddress = it->ifa_addr && (it->ifa_addr->sa_family == AF_INET ||
                                            it->ifa_addr->sa_family == AF_INET6);
        result.push_back(std::move(entry));
    }
    freeifaddrs(list);
    return result;
}

Platform::Reachability NetworkProbe::classify(const std::vector<Interface>& interfaces) {
    bool cellular = false;
    for (const Interface& i : interfaces) {
        if (!i.up || !i.running || i.loopback || !i.hasAddress) continue;
        // One usable non-cellular interface settles it whatever the order: "wwan0" followed by
        // "eth0" still gives LocalNetwork.
        if (!isCellularName(i.name)) return Platform::Reachability::LocalNetwork;
        cellular = true;
    }
    return cellular ? Platform::Reachability::CarrierData : Platform::Reachability::NotReachable;
}

bool NetworkProbe::isCellularName(const std::string& name) {
    static constexpr std::array<std::string_view, 4> kPrefixes{"wwan", "ppp", "rmnet", "wwp"};
    for (std::string_view prefix : kPrefixes) {
        // substr() stops at the end of the name, so a short one such as "pp" simply fails to
        // match.
        if (std::string_view(name).substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

}  // namespace engine
