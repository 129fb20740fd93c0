#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

template <class T>
class FieldTable;

// The box of a UI element: a size in logical pixels around its object's
// position, placed by the pivot (0..1, centre by default).
class UIRect : public Component {
public:
    // The fields a scene file may set.
    static void declareFields(FieldTable<UIRect>& t);

    UIRect() = default;
    explicit UIRect(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) : size_(size), pivot_(pivot) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }

    // Where the pivot lies on screen (logical pixels, bottom-left origin).
    Vec2 screenPivot() const;
    // The box on screen, scaled with the object (rotation is not followed).
    Rect screenRect() const;
    // The object's scale relative to its canvas.
    Vec2 scaleOnCanvas() const;

private:
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
