#pragma once

#include "engine/core/Component.h"

namespace tidy {

// Tells which of several overlapping objects is drawn in front, so that a
// touch can pick the one the child sees under the finger.
class SortOrderScript : public engine::Component {
public:
    // The largest sorting order among the sprites of this object and all its
    // children, hidden ones included; 0 when it has no sprite at all.
    int GetHighestSortingOrder() const;
};

}  // namespace tidy
