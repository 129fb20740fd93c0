/*
 * Maps each analytics enum value to the name that is reported for it. The three toString overloads
 * hand their value to one shared lookup, which uses the enum's number as an index into a constant
 * table. Tables and enums are therefore tied by position alone. The returned views point at string
 * literals, so they stay valid for the whole run.
 */
#include "services/analytics/AnalyticsEnums.h"

#include <array>

namespace tidy {

namespace {

template <std::size_t N, class E>
std::string_view nameIn(const std::array<std::string_view, N>& names, E value) {
    // The cast is to a signed type so that a negative value is caught before it becomes a huge
    // index. With five scenes, 4 gives "Loading", while 5 and -1 both give "Unknown".
    const auto i = static_cast<std::int32_t>(value);
    if (i < 0 || static_cast<std::size_t>(i) >= N) return "Unknown";
    return names[static_cast<std::size_t>(i)];
}

constexpr std::array<std::string_view, 5> kScenes = {"MainMenu", "LevelsSelection", "GamePlay",
                                                     "MiniGame", "Loading"};

// Must follow the order of analyticsGameEvents: LevelsSelected is number 6 and so has to be the
// seventh entry. An extra name fails to compile, but a missing one only leaves an empty name at
// the end.
constexpr std::array<std::string_view, 24> kGameEvents = {
    "FirstTimePlay",
    "PlayButtonClicked",
    "MoreGamesButtonClicked",
    "RateUs",
    "GameScene",
    "LoadingStart",
    "LevelsSelected",
    "LevelFailed",
    "LevelCompleted",
    "PauseClicked",
    "ResumedFromPause",
    "ReturnToMenuFromPause",
    "LevelRestarted",
    "NextLevelClicked",
    "MovedToMainMenuFromLevelFail",
    "MovedToMainMenuFromLevelComplete",
    "QuitedGame",
    "GamePlayStartWithLevel",
    "CoinSpent",
    "MinigameButtonPressed",
    "ItemUnlockedByCoins",
    "CharacterUnlockedByCollectingLetters",
    "ItemRewardedByTimer",
    "CharacterRewardedByTimer",
};

constexpr std::array<std::string_view, 5> kAdsEvents = {"Banner", "Interstitial", "RewardedAdShown",
                                                        "RewardGiven", "RewardedAdFailed"};

}  // namespace

std::string_view toString(analyticsScenes value) {
    return nameIn(kScenes, value);
}
std::string_view toString(analyticsGameEvents value) {
    return nameIn(kGameEvents, value);
}
std::string_view toString(analyticsAdsEvents value) {
    return nameIn(kAdsEvents, value);
}

}  // namespace tidy
