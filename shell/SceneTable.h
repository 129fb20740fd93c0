#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tidy {

// The numbers by which scenes ask for the next scene, and their names.
class SceneTable {
public:
    static constexpr std::int32_t kMainMenu = 0;
    static constexpr std::int32_t kSelection = 1;
    static constexpr std::int32_t kHotelOutside = 2;
    static constexpr std::int32_t kHotelLobby = 3;
    static constexpr std::int32_t kHotelRoom = 4;
    static constexpr std::int32_t kMallShopping = 5;
    static constexpr std::int32_t kMallCounter = 6;
    static constexpr std::int32_t kDressUp = 7;
    static constexpr std::int32_t kMinigameSelection = 8;
    static constexpr std::int32_t kBallLabyrinth = 9;
    static constexpr std::int32_t kAnimalPuzzle = 10;
    static constexpr std::int32_t kDotToDot = 11;
    static constexpr std::int32_t kCarRush = 12;
    static constexpr std::int32_t kCount = 13;

    static constexpr std::string_view kLoadingScene = "LoadingScene";

    static bool isValid(std::int32_t number) { return number >= 0 && number < kCount; }
    // The scene's name; empty for a number outside the table.
    static std::string_view name(std::int32_t number);
    // The scene's number; -1 for a name that is not in the table.
    static std::int32_t number(std::string_view name);

private:
    static const std::array<std::string_view, kCount> kNames;
};

}  // namespace tidy
