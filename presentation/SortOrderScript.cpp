/*
 * Searches the sprites of an object and its descendants for the greatest sorting order.
 */
#include "presentation/SortOrderScript.h"

#include <algorithm>
#include <climits>

#include "engine/core/Object.h"
#include "engine/media/render/SpriteRenderer.h"

namespace tidy {

int SortOrderScript::GetHighestSortingOrder() const {
    const auto sprites = object().getComponentsInChildren<engine::SpriteRenderer>(true);
    if (sprites.empty()) return 0;
    // Starting at INT_MIN lets a negative answer through: orders -100 and -5 give -5.
    int highest = INT_MIN;
    for (const engine::SpriteRenderer* s : sprites) highest = std::max(highest, s->sortingOrder());
    return highest;
}

}  // namespace tidy
