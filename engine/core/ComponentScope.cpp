#include "engine/core/ComponentScope.h"

namespace engine {
namespace {
// Everything runs on the main thread, so one value serves.
TrackedId gCurrent;
}  // namespace

ComponentScope::ComponentScope(TrackedId owner) : previous_(gCurrent) {
    gCurrent = owner;
}

ComponentScope::~ComponentScope() {
    gCurrent = previous_;
}

TrackedId ComponentScope::current() {
    return gCurrent;
}

}  // namespace engine
