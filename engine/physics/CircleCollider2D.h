#pragma once

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class FieldTable;

// A circle of `radius` (local units) centred on the offset. Under a
// non-uniform scale it stays round and takes the larger axis.
class CircleCollider2D : public Collider {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<CircleCollider2D>& t);

    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }

    ColliderShape worldShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
