#pragma once

#include "engine/core/Component.h"

namespace engine {

template <class T>
class FieldTable;

class Object;

// The root of a screen-space UI, on a top-level object. Its descendants are
// laid out in logical pixels, y up, with the origin at the screen centre.
// Canvases draw above the world, lower sort orders first.
class Canvas : public Component {
public:
    Canvas();
    // The fields a scene file may set.
    static void declareFields(FieldTable<Canvas>& t);

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // The canvas that `object` belongs to (itself or its nearest ancestor).
    static Canvas* of(const Object& object);

private:
    int sortOrder_ = 0;
};

}  // namespace engine
