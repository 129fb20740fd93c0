#pragma once

#include <cstdint>
#include <string_view>

namespace tidy {

// Only the declared names reach the analytics service; the numbers matter
// inside the program alone, so neither list may be reordered.
enum class analyticsScenes : std::int32_t {
    MainMenu,
    LevelsSelection,
    GamePlay,
    MiniGame,
    Loading
};

enum class analyticsGameEvents : std::int32_t {
    FirstTimePlay,
    PlayButtonClicked,
    MoreGamesButtonClicked,
    RateUs,
    GameScene,
    LoadingStart,
    LevelsSelected,
    LevelFailed,
    LevelCompleted,
    PauseClicked,
    ResumedFromPause,
    ReturnToMenuFromPause,
    LevelRestarted,
    NextLevelClicked,
    MovedToMainMenuFromLevelFail,
    MovedToMainMenuFromLevelComplete,
    QuitedGame,
    GamePlayStartWithLevel,
    CoinSpent,
    MinigameButtonPressed,
    ItemUnlockedByCoins,
    CharacterUnlockedByCollectingLetters,
    ItemRewardedByTimer,
    CharacterRewardedByTimer,
};

enum class analyticsAdsEvents : std::int32_t {
    Banner,
    Interstitial,
    RewardedAdShown,
    RewardGiven,
    RewardedAdFailed,
};

// The declared name; "Unknown" for a value outside the list (a bad cast).
std::string_view toString(analyticsScenes value);
std::string_view toString(analyticsGameEvents value);
std::string_view toString(analyticsAdsEvents value);

}  // namespace tidy
