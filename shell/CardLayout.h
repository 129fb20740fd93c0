#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scenefile/FieldTable.h"

namespace engine {
class Object;
}  // namespace engine

namespace tidy {

// How a picking page sets out its cards: in rows of up to `perRow`, each row
// centred, `step` apart (world units). A single row sits at `oneRowY`; with
// more rows the first sits at `firstRowY` and the others below it.
struct CardLayout {
    int perRow = 3;
    engine::Vec2 step{4.3f, 3.05f};
    float oneRowY = 0;
    float firstRowY = 0;

    engine::Vec3 at(std::size_t index, std::size_t count) const;

    // A page lists a card for every scene of its kind. Only the cards whose
    // scene the game has are offered: the others are put away, so that no
    // card leads nowhere, and the offered ones close up. `cards` and `scenes`
    // (the card's scene number, by position) keep the offered ones, in
    // order; the positions they had in the lists are returned.
    std::vector<std::size_t> offer(std::vector<engine::Handle<engine::Object>>& cards,
                                   std::vector<std::int32_t>& scenes) const;

    // The layout's fields on a page's script that keeps it in `layout`.
    template <class T>
    static void declareFields(engine::FieldTable<T>& t) {
        t.template custom<int>("perRow", [](T& s, int v) { s.layout.perRow = v; });
        t.template custom<engine::Vec2>("cardStep",
                                        [](T& s, engine::Vec2 v) { s.layout.step = v; });
        t.template custom<float>("oneRowY", [](T& s, float v) { s.layout.oneRowY = v; });
        t.template custom<float>("firstRowY", [](T& s, float v) { s.layout.firstRowY = v; });
    }
};

}  // namespace tidy
