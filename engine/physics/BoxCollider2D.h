#pragma once

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class FieldTable;

// A rectangle of `size` (local units) centred on the offset.
class BoxCollider2D : public Collider {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<BoxCollider2D>& t);

    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }

    ColliderShape worldShape() const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
