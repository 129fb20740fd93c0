/*
 * Holds the one process-wide platform; current() fills an empty slot with a TestPlatform, so it
 * has an object to return even after install(nullptr).
 */
#include "engine/platform/Platform.h"

#include <utility>

#include "engine/platform/TestPlatform.h"

namespace engine {

namespace {

std::unique_ptr<Platform>& slot() {
    static std::unique_ptr<Platform> platform;
    return platform;
}

}  // namespace

Platform& Platform::current() {
    auto& platform = slot();
    if (!platform) platform = std::make_unique<TestPlatform>();
    return *platform;
}

void Platform::install(std::unique_ptr<Platform> platform) {
    slot() = std::move(platform);
}

}  // namespace engine
