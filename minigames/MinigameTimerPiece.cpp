/*
 * Watches the bar's fill after the frame's updates and switches sprite and clock shake when the
 * low state changes.
 */
#include "minigames/MinigameTimerPiece.h"

#include "engine/scenefile/FieldTable.h"

namespace tidy {

void MinigameTimerPiece::lateUpdate() {
    engine::Image* bar = fill.get();
    if (!bar) return;
    // An empty bar is over, not urgent: the clock rests again.
    const float left = bar->fillAmount();
    const bool low = left > 0 && left <= kLowFrom;
    // Acts only on a change. A fill going from 0.3 to 0.2 turns low on; reaching 0 turns it off,
    // which stops the clock but keeps the low sprite.
    if (low == low_) return;
    low_ = low;
    bar->setSprite(low || left <= 0 ? lowSprite : normalSprite);
    if (engine::Animator* c = clock.get()) c->setEnabled(low);
}

void MinigameTimerPiece::declareFields(engine::FieldTable<MinigameTimerPiece>& t) {
    t.field("fill", &MinigameTimerPiece::fill).field("clock", &MinigameTimerPiece::clock);
    t.sprite("normalSprite", &MinigameTimerPiece::normalSprite)
        .sprite("lowSprite", &MinigameTimerPiece::lowSprite);
}

}  // namespace tidy
