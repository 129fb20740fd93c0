/*
 * Swaps the prize line's coin picture and amount text for the taken ones; each handle is checked
 * separately, so one that is unset does not stop the other from changing.
 */
#include "minigames/MinigamePrize.h"

#include "engine/scenefile/FieldTable.h"

namespace tidy {

void MinigamePrize::declareFields(engine::FieldTable<MinigamePrize>& t) {
    t.field("coin", &MinigamePrize::coin).field("amount", &MinigamePrize::amount);
    t.sprite("takenSprite", &MinigamePrize::takenSprite)
        .field("takenText", &MinigamePrize::takenText);
}

void MinigamePrize::ShowTaken() {
    if (engine::Image* c = coin.get()) c->setSprite(takenSprite);
    if (engine::Text* a = amount.get()) a->setText(takenText);
}

}  // namespace tidy
