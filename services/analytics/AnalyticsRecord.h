#pragma once

#include <string>

namespace tidy {

// One row of the events table: an event name with one of its parameters and
// the real time of the run at which it was reported. Nothing in it names the
// device or the player.
struct AnalyticsRecord {
    double time = 0;
    std::string name;
    std::string param;
    std::string value;
};

}  // namespace tidy
