#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace engine {

// Turns the platform's finger ids (large, arbitrary numbers) into the small
// ids Input reports: the lowest id not held by another finger.
class FingerIds {
public:
    int press(std::int64_t deviceFinger);
    std::optional<int> find(std::int64_t deviceFinger) const;
    // Forgets the finger and hands back the id it had.
    std::optional<int> release(std::int64_t deviceFinger);
    void clear() { ids_.clear(); }

private:
    std::map<std::int64_t, int> ids_;
};

}  // namespace engine
