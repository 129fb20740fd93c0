/*
 * Runs the payment at the reception and the handing over of the key. startTask lays out the coins;
 * pick, tryPlace and coinLanded then repeat for each coin until the list is empty. TakeCoins
 * shrinks the tray and turns to the keys, and a key landing in the hand starts FinishScene. The
 * flags putCoins and takeKeys tell pick and released which phase is on. The coins list itself
 * counts what is still to be paid, so a coin leaves it only after its jump has ended.
 */
#include "story/HotelLobbyScript.h"
#include "engine/media/audio/AudioClipField.h"
#include "engine/scenefile/FieldTable.h"

#include <algorithm>

#include "engine/core/Tweens.h"
#include "engine/media/render/SpriteRenderer.h"
#include "shell/GameManager.h"

namespace tidy {

namespace {

// Size of a coin at rest; the held one grows to 1 and shrinks back on a drop, whether it lands or
// misses.
const engine::Vec3 kRestScale{0.65f, 0.65f, 1};

// Compares object addresses, so a handle that yields null matches nothing.
bool listed(const std::vector<engine::Handle<engine::Object>>& list, const engine::Object& o) {
    return std::any_of(list.begin(), list.end(),
                       [&o](const engine::Handle<engine::Object>& h) { return h.get() == &o; });
}

void setSpriteOn(engine::Object* o, bool on) {
    if (!o) return;
    if (auto* sr = o->getComponent<engine::SpriteRenderer>()) sr->setEnabled(on);
}

}  // namespace

void HotelLobbyScript::start() {
    putCoins = true;
    takeKeys = false;
    walkIn();
}

void HotelLobbyScript::startTask() {
    unlockHud();
    for (auto& c : coins) {
        show(c, true);
        setHint(c.get(), true);
    }
    show(coin_indi, true);
    // Only the renderers are switched on here; coinLanded later turns one table coin white for
    // each coin paid.
    for (auto& t : coinsOnTable) setSpriteOn(t.get(), true);
    stop = false;
}

void HotelLobbyScript::pick() {
    if (!coins.empty() && putCoins) {
        // The coins lie close together: the one drawn under the finger is taken.
        engine::Object* touched = touchedOf(coins);
        // Looks up the touched coin's place in the list for index. When no coin was touched the
        // loop ends at once and the keys get their turn.
        for (std::size_t i = 0; touched && i < coins.size(); ++i) {
            engine::Object* coin = coins[i].get();
            if (coin != touched) continue;
            for (auto& h : coins) {
                if (engine::Object* c = h.get()) {
                    setHint(c, false);
                    c->transform().setLocalScale(kRestScale);
                }
            }
            coin->transform().setLocalScale(engine::Vec3{1, 1, 1});
            show(coinIndicator, true);
            beginHold(*coin);
            index = static_cast<std::int32_t>(i);
            return;
        }
    }
    if (!keys.empty() && takeKeys) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            engine::Object* key = keys[i].get();
            // Keys are tried in list order, and the first active one under the finger is taken.
            if (!key || !key->activeInHierarchy() || !touches(*key)) continue;
            for (auto& h : keys) setHint(h.get(), false);
            key->transform().setLocalScale(engine::Vec3{1, 1, 1});
            show(keyIndicator, true);
            beginHold(*key);
            index = static_cast<std::int32_t>(i);
            return;
        }
    }
}

bool HotelLobbyScript::isCoin(const engine::Object& o) const {
    return listed(coins, o);
}
bool HotelLobbyScript::isKey(const engine::Object& o) const {
    return listed(keys, o);
}

bool HotelLobbyScript::tryPlace(engine::Object& held) {
    const float d = GameManager::gameSpeed;
    engine::Handle<engine::Object> item = held;
    // The list an item belongs to decides its target, so a coin dropped on the hand or a key
    // dropped on the tray is refused.
    if (isCoin(held) && coinArea && overlaps(held, *coinArea)) {
        selectedItem.reset();
        playPlacement();
        show(coinIndicator, false);
        engine::Tweens::scale(held, kRestScale, d);
        engine::Tweens::jump(held, coinArea->transform().position(), 0.7f, 1, d)
            .onComplete([this, item] {
                if (engine::Object* c = item.get()) coinLanded(*c);
            });
        return true;
    }
    if (isKey(held) && hand && overlaps(held, *hand)) {
        selectedItem.reset();
        playPlacement();
        show(keyIndicator, false);
        engine::Tweens::jump(held, hand->transform().position(), 0.7f, 1, d)
            .onComplete([this, item] {
                if (engine::Object* k = item.get()) keyLanded(*k);
            });
        return true;
    }
    return false;
}

void HotelLobbyScript::coinLanded(engine::Object& coin) {
    coin.setActive(false);
    // Table coins light up in their own order, whichever coin was paid.
    if (!coinsOnTable.empty()) {
        if (engine::Object* t = coinsOnTable.front().get()) {
            if (auto* sr = t->getComponent<engine::SpriteRenderer>()) {
                sr->setColor(engine::Color::white());
            }
        }
        // The front table coin is used up even if it has no object or renderer, so the next
        // payment moves on to the next one.
        coinsOnTable.erase(coinsOnTable.begin());
    }
    remove(coins, coin);
    if (!coins.empty()) {
        // The hints that pick switched off come back for the coins still unpaid, and stop is
        // cleared for the next one.
        for (auto& c : coins) setHint(c.get(), true);
        stop = false;
        return;
    }
    show(coin_indi, false);
    if (engine::ParticleSystem* ps = completePS.get(); ps && coinArea) {
        ps->playAt(coinArea->transform().position());
    }
    playEffect(completeSound);
    invoke("TakeCoins", 1.0f, [this] { TakeCoins(); });
}

void HotelLobbyScript::TakeCoins() {
    engine::Object* area = coinArea.get();
    // Shared by both ways out of this method: called directly when there is no tray, otherwise
    // when the tray has finished shrinking.
    auto offerKey = [this] {
        for (auto& k : keys) setHint(k.get(), true);
        show(key_indi, true);
        setSpriteOn(handOpen.get(), true);
        takeKeys = true;
        stop = false;
        // putCoins stays set through the pause and the shrinking; meanwhile the empty coins list
        // keeps pick from taking a coin.
        putCoins = false;
    };
    if (!area) {
        offerKey();
        return;
    }
    engine::Tweens::scale(*area, engine::Vec3{0, 0, 1}, GameManager::gameSpeed)
        .setEase(engine::Ease::InBack)
        .onComplete(offerKey);
}

void HotelLobbyScript::keyLanded(engine::Object& key) {
    engine::Object* h = hand.get();
    if (h) {
        setSpriteOn(handOpen.get(), false);
        // As a child of the hand the key follows it from now on.
        key.setParent(h, true);
    }
    show(key_indi, false);
    if (engine::ParticleSystem* ps = completePS.get()) ps->playAt(key.transform().position());
    playEffect(completeSound);
    vibrateOnce();
    startRoutine("FinishScene", FinishScene());
}

void HotelLobbyScript::released(engine::Object&) {
    // Brings back the hints of the current phase after a missed drop. Coins also return to their
    // rest size, because pick had enlarged the held one.
    if (putCoins) {
        for (auto& h : coins) {
            if (engine::Object* c = h.get()) {
                c->transform().setLocalScale(kRestScale);
                setHint(c, true);
            }
        }
    }
    if (takeKeys) {
        for (auto& k : keys) setHint(k.get(), true);
    }
    show(coinIndicator, false);
    show(keyIndicator, false);
}

void HotelLobbyScript::declareFields(engine::FieldTable<HotelLobbyScript>& t) {
    declareStoryFields(t);
    t.field("coins", &HotelLobbyScript::coins)
        .field("coinsOnTable", &HotelLobbyScript::coinsOnTable)
        .field("coinArea", &HotelLobbyScript::coinArea)
        .field("keys", &HotelLobbyScript::keys)
        .field("hand", &HotelLobbyScript::hand)
        .field("handOpen", &HotelLobbyScript::handOpen)
        .field("coin_indi", &HotelLobbyScript::coin_indi)
        .field("key_indi", &HotelLobbyScript::key_indi)
        .field("coinIndicator", &HotelLobbyScript::coinIndicator)
        .field("keyIndicator", &HotelLobbyScript::keyIndicator);
}

}  // namespace tidy
