/*
 * Works out card positions on a picking page and drops cards whose scene is not registered. The
 * filter runs first and the positions are computed from what is left, so the remaining cards close
 * up.
 */
#include "shell/CardLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneRegistry.h"
#include "shell/SceneTable.h"

namespace tidy {

namespace {

bool sceneExists(std::int32_t number) {
    return engine::Engine::exists() &&
           engine::Engine::instance().registry().has(SceneTable::name(number));
}

}  // namespace

engine::Vec3 CardLayout::at(std::size_t index, std::size_t count) const {
    // At least one card per row, since the divisions below would otherwise divide by zero.
    const auto perRowCount = static_cast<std::size_t>(std::max(perRow, 1));
    // Rounds up: 7 cards at 3 per row give (7 + 2) / 3 = 3 rows.
    const std::size_t rows = (count + perRowCount - 1) / perRowCount;
    const std::size_t row = index / perRowCount;
    // Only the last row can be short: for 7 cards row 2 holds 7 - 2 * 3 = 1. The index must be
    // below count, or this subtraction can wrap.
    const std::size_t inRow = row + 1 < rows ? perRowCount : count - row * perRowCount;
    const std::size_t col = index % perRowCount;
    // Centres the row on x = 0: three cards 4.3 apart stand at -4.3, 0 and 4.3.
    const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * step.x;
    const float top = rows <= 1 ? oneRowY : firstRowY;
    return {x, top - static_cast<float>(row) * step.y, 0};
}

std::vector<std::size_t> CardLayout::offer(std::vector<engine::Handle<engine::Object>>& cards,
                                           std::vector<std::int32_t>& scenes) const {
    std::vector<std::size_t> kept;
    std::vector<engine::Handle<engine::Object>> offered;
    std::vector<std::int32_t> offeredScenes;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        engine::Object* card = cards[i].get();
        if (!card) continue;
        // A card without a scene number leads nowhere either.
        if (i < scenes.size() && sceneExists(scenes[i])) {
            kept.push_back(i);
            offered.push_back(cards[i]);
            offeredScenes.push_back(scenes[i]);
        } else {
            card->setActive(false);
        }
    }
    // A second pass, because each position depends on the final number of offered cards.
    for (std::size_t k = 0; k < offered.size(); ++k) {
        offered[k]->transform().setPosition(at(k, offered.size()));
    }
    cards = std::move(offered);
    scenes = std::move(offeredScenes);
    return kept;
}

}  // namespace tidy
