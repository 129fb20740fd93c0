#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/media/audio/AudioClip.h"
#include "engine/store/PrefsStore.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The child's coin balance, kept across runs, and the little celebration
// that shows every change to it: for a gain eight coins pop out of a cluster
// and fly one by one into the counter, each with a chime; then a green
// "+ N" or red "- N" rises beside the counter while the counter takes its
// new value. One sits in every scene that shows the counter.
//
// A change is written to the store the moment it is decided, not when its
// animation ends, so a game closed mid-animation loses or gains nothing.
// A gain or cost the disk refuses is kept by the store and written at its
// next chance; only a purchase is refused outright.
// The counter (and `currentCoin`) still move only when the text has risen.
class CoinCollectionSystem : public engine::Component {
public:
    static void declareFields(engine::FieldTable<CoinCollectionSystem>& t);

    static constexpr std::string_view kBalanceKey = "CurrentCoinAmount";
    static constexpr std::string_view kStarterGivenKey = "StarterCoinGiven";

    static inline engine::Handle<CoinCollectionSystem> instance;

    std::int32_t coinGivenToUseAtStart = 0;
    engine::Handle<engine::Object> coinTextObject;
    engine::Handle<engine::Object> amountAddOrSubractText;
    std::vector<engine::Handle<engine::Object>> rewardCoins;
    engine::Handle<engine::Object> rewardedCoinParent;
    float coinAnimationSpeed = 0.1f;
    engine::AudioClip coinRewardedSound = engine::AudioClip::named("coinRewardedSound");
    engine::AudioClip coinSound = engine::AudioClip::named("coinSound");
    engine::Vec3 previousPosition;
    std::vector<engine::Vec3> coinPositions;
    std::int32_t currentCoin = 0;
    bool isAdding = false;

    // A gain (with flying coins) or a cost of `amount`, stored at once and
    // shown over the next second or two.
    void ShowOnDisplay(std::int32_t amount, bool isAdded);
    // The same, storing `alsoStore` in the same transaction as the new
    // balance: a purchase writes its item key and its price together, or
    // neither. Returns false, shows nothing and changes nothing when the
    // store refuses the write.
    bool ShowOnDisplay(std::int32_t amount, bool isAdded,
                       const std::vector<engine::PrefsStore::Change>& alsoStore);
    // True when `amount` can be paid from the balance shown, counting costs
    // already decided but not gains still on their way.
    bool CheckAmount(std::int32_t amount) const;
    // The text-and-counter step alone; the change is stored at once too.
    void JustAddOrSubractCoin(std::int32_t amount, bool choice, bool singleCoin);
    // No display and no store: the balance this scene knows, nothing more.
    void AddCoins(std::int32_t amount);
    void SubtractCoins(std::int32_t amount);
    void FadeOutText();
    void NewFadeOutText();

    // The balance in the store, counting changes still being animated.
    std::int32_t storedBalance() const { return stored_; }
    // Changes whose text has not finished rising yet.
    int changesInFlight() const { return inFlight_; }

    // Adds or takes `amount` without overflow: the result stays within the
    // 32-bit range.
    static std::int32_t applied(std::int32_t balance, std::int32_t amount, bool add);

protected:
    void start() override;

private:
    // Stores the change; the amount that actually moves (less than asked at
    // the 32-bit limit), or nullopt when a purchase could not be stored.
    std::optional<std::int32_t> decide(std::int32_t amount, bool add,
                                       const std::vector<engine::PrefsStore::Change>& alsoStore);
    // Shows one decided change: for a gain the cluster pops and the coins
    // fly into the counter one by one; then the text rises while the counter
    // takes its new value, holds a moment and fades.
    void celebrate(std::int32_t amount, bool choice, bool singleCoin, bool flyCoins);
    engine::Routine Celebrate(std::int32_t amount, bool choice, bool singleCoin, bool flyCoins);
    void coinsArrived();
    void textRisen(std::int32_t amount, bool choice);
    engine::Routine fadeText(bool releaseHud);
    void showBalance();

    std::int32_t stored_ = 0;
    int inFlight_ = 0;
    int counterFontSize_ = 48;
};

}  // namespace tidy
