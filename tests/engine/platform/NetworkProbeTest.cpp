/*
 * Checks how a list of network interfaces becomes a reachability value, using hand-made lists, and
 * then that the machine's real list can be read. The unusable interfaces start from a usable one
 * and differ from it in a single property, so each of the reasons for being skipped is present and
 * the result does not depend on the hardware.
 */
#include "engine/platform/NetworkProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::NetworkProbe;
using Reach = engine::Platform::Reachability;

NetworkProbe::Interface usable(const char* name) {
    // The values are positional, so this depends on the order in which Interface declares its
    // members.
    return {name, true, true, false, true};
}

TEST(NetworkProbeTest, ClassifiesInterfaces) {
    NetworkProbe::Interface loopback = usable("lo");
    loopback.loopback = true;
    NetworkProbe::Interface down = usable("eth0");
    down.up = false;
    NetworkProbe::Interface notRunning = usable("wlan0");
    notRunning.running = false;
    NetworkProbe::Interface noAddress = usable("eth1");
    noAddress.hasAddress = false;

    struct Case {
        const char* name;
        std::vector<NetworkProbe::Interface> interfaces;
        Reach expected;
    };
    // In "modem and wifi" the modem is listed first and the answer is still LocalNetwork, so the
    // order of the list must not decide the result.
    const std::vector<Case> cases{
        {"nothing", {}, Reach::NotReachable},
        {"only unusable ones", {loopback, down, notRunning, noAddress}, Reach::NotReachable},
        {"ethernet", {loopback, usable("eth0")}, Reach::LocalNetwork},
        {"modem only", {loopback, usable("wwan0")}, Reach::CarrierData},
        {"modem and wifi", {usable("wwan0"), usable("wlp2s0")}, Reach::LocalNetwork},
        {"ppp link", {usable("ppp0")}, Reach::CarrierData},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetworkProbe::classify(c.interfaces), c.expected) << c.name;
    }
}

TEST(NetworkProbeTest, ReadsTheMachinesInterfaces) {
    // Whatever this machine has, the list reads without error and the
    // loopback device, when present, is marked as such.
    for (const auto& i : NetworkProbe::interfaces()) {
        if (i.name == "lo") {
            EXPECT_TRUE(i.loopback);
        }
    }
}

}  // namespace
