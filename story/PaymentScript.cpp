/*
 * Runs the payment as a loop of pick, drop and landing over the coins list, which gets shorter as
 * coins land. A drop that overlaps the coin area starts a tween, and its completion calls
 * coinLanded. That turns the hints back on for the next coin or, once the list is empty, starts
 * the finishing routine.
 */
#include "story/PaymentScript.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Tweens.h"
#include "shell/GameManager.h"

namespace tidy {

namespace {
const engine::Vec3 kRestScale{0.65f, 0.65f, 1};
}  // namespace

void PaymentScript::start() {
    stop = true;
    putCoins = true;
    walkIn();
}

void PaymentScript::startTask() {
    unlockHud();
    for (auto& c : coins) {
        show(c, true);
        setHint(c.get(), true);
    }
    show(coinIndicator, true);
    show(coin_indi, true);
    stop = false;
}

void PaymentScript::pick() {
    if (coins.empty() || !putCoins) return;
    // The coins lie close together: the one drawn under the finger is taken.
    engine::Object* coin = touchedOf(coins);
    if (!coin) return;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        if (coins[i].get() != coin) continue;
        // Resets every coin's scale, the touched one included, so the enlargement has to come
        // after it or it would be undone.
        restAllCoins(false);
        coin->transform().setLocalScale(engine::Vec3{1, 1, 1});
        beginHold(*coin);
        index = static_cast<std::int32_t>(i);
        return;
    }
}

bool PaymentScript::tryPlace(engine::Object& held) {
    engine::Object* area = coinArea.get();
    // index is a position in a list that shrinks: with three coins cut to two, an old index of 2
    // fails the range check. The comparison with held also catches an index that now points at
    // another coin.
    if (!area || index < 0 || static_cast<std::size_t>(index) >= coins.size() ||
        coins[static_cast<std::size_t>(index)].get() != &held || !overlaps(held, *area)) {
        return false;
    }
    selectedItem.reset();
    playEffect(coinPlacementSound);
    show(coinIndicator, false);
    const float d = GameManager::gameSpeed;
    // Shrinks over the same time d as the jump, so the coin vanishes just as it arrives.
    engine::Tweens::scale(held, engine::Vec3{0, 0, 1}, d);
    // The callback runs later, so it keeps a handle and does nothing if the coin is gone by then.
    engine::Handle<engine::Object> coin = held;
    engine::Tweens::jump(held, area->transform().position(), 0.7f, 1, d).onComplete([this, coin] {
        if (engine::Object* c = coin.get()) coinLanded(*c);
    });
    return true;
}

void PaymentScript::coinLanded(engine::Object& coin) {
    coin.setActive(false);
    // A coin leaves the list on landing, not on the drop, so an empty list means the last one has
    // arrived.
    remove(coins, coin);
    if (coins.empty()) {
        if (engine::ParticleSystem* ps = completePS.get(); ps && coinArea) {
            ps->playAt(coinArea->transform().position());
        }
        show(coin_indi, false);
        playEffect(completeSound);
        show(text, true);
        startRoutine("FinishScene", FinishScene());
        return;
    }
    for (auto& c : coins) setHint(c.get(), true);
    show(coinIndicator, true);
    show(coin_indi, true);
    stop = false;
}

void PaymentScript::released(engine::Object&) {
    if (putCoins) restAllCoins(true);
}

void PaymentScript::restAllCoins(bool hintsOn) {
    for (auto& h : coins) {
        engine::Object* c = h.get();
        if (!c) continue;
        setHint(c, hintsOn);
        c->transform().setLocalScale(kRestScale);
    }
}

void PaymentScript::declareFields(engine::FieldTable<PaymentScript>& t) {
    declareStoryFields(t);
    t.field("coins", &PaymentScript::coins)
        .field("coinArea", &PaymentScript::coinArea)
        .field("coinIndicator", &PaymentScript::coinIndicator)
        .field("coin_indi", &PaymentScript::coin_indi)
        .field("text", &PaymentScript::text)
        .field("coinPlacementSound", &PaymentScript::coinPlacementSound);
}

}  // namespace tidy
