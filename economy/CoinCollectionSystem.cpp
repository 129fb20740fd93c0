#include "economy/CoinCollectionSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Tweens.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"
#include "engine/platform/Log.h"
#include "engine/scenefile/FieldTable.h"
#include "engine/store/Prefs.h"
#include "shell/EnableDisableItems.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

constexpr engine::Color kGainColor{34 / 255.0f, 176 / 255.0f, 19 / 255.0f, 0};
constexpr engine::Color kCostColor{145 / 255.0f, 2 / 255.0f, 2 / 255.0f, 0};
constexpr float kRise = 50;
constexpr float kClusterPop = 0.7f;
constexpr float kClusterRest = 0.6f;
constexpr float kFadeDelay = 0.25f;

engine::Text* textOf(const engine::Handle<engine::Object>& o) {
    return o ? o->getComponent<engine::Text>() : nullptr;
}

void playEffect(const engine::AudioClip& clip) {
    if (SoundManager* sm = SoundManager::instance.get()) sm->PlayEffect(clip);
}

}  // namespace

std::int32_t CoinCollectionSystem::applied(std::int32_t balance, std::int32_t amount, bool add) {
    const std::int64_t wide = add ? std::int64_t{balance} + amount : std::int64_t{balance} - amount;
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(wide < lo ? lo : wide > hi ? hi : wide);
}

void CoinCollectionSystem::start() {
    instance = handleAs<CoinCollectionSystem>();
    // The starter coins only for a store that holds no balance at all: a
    // lost or odd "StarterCoinGiven" must never wipe what the child earned.
    if (!engine::Prefs::hasEntry(kBalanceKey) && engine::Prefs::getInt(kStarterGivenKey) == 0) {
        // Both keys in one write, so that a game closed in between can
        // neither lose the starter coins nor grant them twice.
        if (!engine::Prefs::commit({{std::string(kStarterGivenKey), 1},
                                    {std::string(kBalanceKey), coinGivenToUseAtStart}})) {
            // Kept in memory for now, and written together at the next chance.
            engine::Prefs::setIntDeferred(kStarterGivenKey, 1);
            engine::Prefs::setIntDeferred(kBalanceKey, coinGivenToUseAtStart);
        }
        currentCoin = coinGivenToUseAtStart;
    } else {
        currentCoin = engine::Prefs::getInt(kBalanceKey);
        if (currentCoin < 0) {
            engine::Log::error("Coins: the stored balance of " + std::to_string(currentCoin) +
                               " is below 0; counted as 0");
            currentCoin = 0;
        }
    }
    stored_ = currentCoin;
    if (engine::Text* text = textOf(coinTextObject)) counterFontSize_ = text->fontSize();
    showBalance();

    if (amountAddOrSubractText) {
        previousPosition = amountAddOrSubractText->transform().localPosition();
    }
    coinPositions.clear();
    for (const auto& coin : rewardCoins) {
        coinPositions.push_back(coin ? coin->transform().localPosition() : engine::Vec3{});
    }
}

bool CoinCollectionSystem::CheckAmount(std::int32_t amount) const {
    // A gain still flying is not spendable yet, and a cost still rising is
    // already spent: two quick purchases can never take the balance below 0.
    return std::min(currentCoin, stored_) >= amount;
}

void CoinCollectionSystem::AddCoins(std::int32_t amount) {
    currentCoin = applied(currentCoin, amount, true);
}

void CoinCollectionSystem::SubtractCoins(std::int32_t amount) {
    currentCoin = applied(currentCoin, amount, false);
}

std::optional<std::int32_t> CoinCollectionSystem::decide(
    std::int32_t amount, bool add, const std::vector<engine::PrefsStore::Change>& alsoStore) {
    const std::int32_t next = applied(stored_, amount, add);
    if (!alsoStore.empty()) {
        // A purchase that could not be stored must not happen at all.
        std::vector<engine::PrefsStore::Change> changes = alsoStore;
        changes.emplace_back(std::string(kBalanceKey), next);
        if (!engine::Prefs::commit(changes)) {
            engine::Log::error("Coins: the purchase could not be stored");
            return std::nullopt;
        }
    } else if (!engine::Prefs::setIntDeferred(kBalanceKey, next)) {
        // What the counter shows is what the child keeps: the store holds
        // the balance and writes it as soon as the disk lets it.
        engine::Log::error("Coins: the balance of " + std::to_string(next) +
                           " is kept until it can be stored");
    }
    // At the 32-bit limit less may move than was asked: show what did.
    const auto moved = static_cast<std::int32_t>(add ? std::int64_t{next} - stored_
                                                     : std::int64_t{stored_} - next);
    stored_ = next;
    ++inFlight_;
    return moved;
}

void CoinCollectionSystem::ShowOnDisplay(std::int32_t amount, bool isAdded) {
    ShowOnDisplay(amount, isAdded, {});
}

bool CoinCollectionSystem::ShowOnDisplay(std::int32_t amount, bool isAdded,
                                         const std::vector<engine::PrefsStore::Change>& alsoStore) {
    const auto moved = decide(amount, isAdded, alsoStore);
    if (!moved) return false;
    isAdding = isAdded;
    celebrate(*moved, isAdded, false, isAdded);
    return true;
}

void CoinCollectionSystem::JustAddOrSubractCoin(std::int32_t amount, bool choice, bool singleCoin) {
    if (const auto moved = decide(amount, choice, {})) celebrate(*moved, choice, singleCoin, false);
}

void CoinCollectionSystem::celebrate(std::int32_t amount, bool choice, bool singleCoin,
                                     bool flyCoins) {
    // A counter that is switched off cannot animate: the change lands at once.
    if (!isActiveAndEnabled()) {
        textRisen(amount, choice);
        if (EnableDisableItems* hud = EnableDisableItems::instance.get(); hud && !singleCoin) {
            hud->EnableInteractiveItems();
        }
        return;
    }
    startRoutine(Celebrate(amount, choice, singleCoin, flyCoins));
}

engine::Routine CoinCollectionSystem::Celebrate(std::int32_t amount, bool choice, bool singleCoin,
                                                bool flyCoins) {
    if (flyCoins) {
        if (engine::Object* cluster = rewardedCoinParent.get()) {
            co_await engine::Tweens::scale(*cluster, kClusterPop, GameManager::gameSpeed);
            if (engine::Object* c = rewardedCoinParent.get()) {
                co_await engine::Tweens::scale(*c, kClusterRest, 0.5f);
            }
        }
        for (const auto& handle : rewardCoins) {
            // A missing coin is skipped, so that a gap in the list cannot
            // stall the payout.
            engine::Object* coin = handle.get();
            if (!coin) continue;
            const engine::Vec3 target = coinTextObject ? coinTextObject->transform().position()
                                                       : coin->transform().position();
            engine::Tweens::scale(*coin, 0.0f, coinAnimationSpeed);
            co_await engine::Tweens::move(*coin, target, coinAnimationSpeed);
            playEffect(coinSound);
        }
        coinsArrived();
    }

    playEffect(coinRewardedSound);
    engine::Object* label = amountAddOrSubractText.get();
    if (engine::Text* text = textOf(amountAddOrSubractText); label && text) {
        label->transform().setLocalPosition(previousPosition);
        text->setText((choice ? "+ " : "- ") + std::to_string(amount));
        text->setColor(choice ? kGainColor : kCostColor);
        engine::MediaTweens::fade(*text, 1.0f, GameManager::gameSpeed);
        const engine::Vec3 top{previousPosition.x, previousPosition.y + kRise, 0};
        co_await engine::Tweens::localMove(*label, top, 0.5f);
    }
    textRisen(amount, choice);

    co_await engine::waitSeconds(kFadeDelay);
    co_await fadeText(!singleCoin);
}

void CoinCollectionSystem::coinsArrived() {
    if (engine::Object* cluster = rewardedCoinParent.get()) {
        cluster->transform().setLocalScale(0.0f);
    }
    for (std::size_t i = 0; i < rewardCoins.size(); ++i) {
        engine::Object* coin = rewardCoins[i].get();
        if (!coin) continue;
        if (i < coinPositions.size()) coin->transform().setLocalPosition(coinPositions[i]);
        coin->transform().setLocalScale(1.0f);
    }
}

void CoinCollectionSystem::textRisen(std::int32_t amount, bool choice) {
    currentCoin = applied(currentCoin, amount, choice);
    if (inFlight_ > 0) --inFlight_;
    // Overlapping changes may finish in another order than they were
    // stored; once none is left the counter agrees with the store.
    if (inFlight_ == 0) currentCoin = stored_;
    showBalance();
}

void CoinCollectionSystem::FadeOutText() {
    startRoutine(fadeText(true));
}

void CoinCollectionSystem::NewFadeOutText() {
    startRoutine(fadeText(false));
}

engine::Routine CoinCollectionSystem::fadeText(bool releaseHud) {
    if (engine::Text* text = textOf(amountAddOrSubractText)) {
        co_await engine::MediaTweens::fade(*text, 0.0f, 0.5f);
    }
    if (engine::Object* label = amountAddOrSubractText.get()) {
        label->transform().setLocalPosition(previousPosition);
    }
    if (!releaseHud) co_return;
    if (EnableDisableItems* hud = EnableDisableItems::instance.get()) hud->EnableInteractiveItems();
}

void CoinCollectionSystem::showBalance() {
    engine::Text* text = textOf(coinTextObject);
    if (!text) return;
    text->setText(std::to_string(currentCoin));
    // A long balance gets smaller digits rather than a second line outside
    // the counter.
    text->setWrap(false);
    text->setFontSize(counterFontSize_);
    const engine::UIRect* rect = coinTextObject->getComponent<engine::UIRect>();
    const float room = rect ? rect->size().x : 0;
    const float width = text->preferredSize().x;
    if (room > 0 && width > room) {
        text->setFontSize(std::max(12, static_cast<int>(counterFontSize_ * room / width)));
    }
}

void CoinCollectionSystem::declareFields(engine::FieldTable<CoinCollectionSystem>& t) {
    t.field("coinGivenToUseAtStart", &CoinCollectionSystem::coinGivenToUseAtStart)
        .field("coinTextObject", &CoinCollectionSystem::coinTextObject)
        .field("amountAddOrSubractText", &CoinCollectionSystem::amountAddOrSubractText)
        .field("rewardCoins", &CoinCollectionSystem::rewardCoins)
        .field("rewardedCoinParent", &CoinCollectionSystem::rewardedCoinParent)
        .field("coinAnimationSpeed", &CoinCollectionSystem::coinAnimationSpeed);
}

}  // namespace tidy
