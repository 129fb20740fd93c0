#include "economy/CoinCollectionSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Tweens.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/ui/Text.h"
#include "engine/platform/Log.h"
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
    // Any value but 0 means the starter coins were handed out: a stray value
    // must not hide a balance the child earned.
    if (engine::Prefs::getInt(kStarterGivenKey) == 0) {
        // Both keys in one write, so that a game closed in between can
        // neither lose the starter coins nor grant them twice.
        const bool ok = engine::Prefs::commit({{std::string(kStarterGivenKey), 1},
                                               {std::string(kBalanceKey), coinGivenToUseAtStart}});
        if (!ok) engine::Log::error("Coins: the starter coins could not be stored");
        currentCoin = coinGivenToUseAtStart;
    } else {
        currentCoin = engine::Prefs::getInt(kBalanceKey);
    }
    stored_ = currentCoin;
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

bool CoinCollectionSystem::decide(std::int32_t amount, bool add,
                                  const std::vector<engine::PrefsStore::Change>& alsoStore) {
    const std::int32_t next = applied(stored_, amount, add);
    std::vector<engine::PrefsStore::Change> changes = alsoStore;
    changes.emplace_back(std::string(kBalanceKey), next);
    if (!engine::Prefs::commit(changes)) {
        // A plain gain or cost still happens in this run; the next change
        // that does get stored writes the whole balance. A purchase that
        // could not be stored must not happen at all.
        engine::Log::error("Coins: the balance of " + std::to_string(next) +
                           " could not be stored");
        if (!alsoStore.empty()) return false;
    }
    stored_ = next;
    ++inFlight_;
    return true;
}

void CoinCollectionSystem::ShowOnDisplay(std::int32_t amount, bool isAdded) {
    ShowOnDisplay(amount, isAdded, {});
}

bool CoinCollectionSystem::ShowOnDisplay(std::int32_t amount, bool isAdded,
                                         const std::vector<engine::PrefsStore::Change>& alsoStore) {
    if (!decide(amount, isAdded, alsoStore)) return false;
    isAdding = isAdded;
    celebrate(amount, isAdded, false, isAdded);
    return true;
}

void CoinCollectionSystem::JustAddOrSubractCoin(std::int32_t amount, bool choice, bool singleCoin) {
    if (!decide(amount, choice, {})) return;
    celebrate(amount, choice, singleCoin, false);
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
    if (engine::Text* text = textOf(coinTextObject)) text->setText(std::to_string(currentCoin));
}

}  // namespace tidy
