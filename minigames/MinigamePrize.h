#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The prize line of a minigame's win popup: a coin and "+ 30" until the
// coins are collected. When the popup comes back after a plain collect it
// says they were taken (a green tick and "Taken!"), so that the line does not
// read as coins still waiting beside buttons that no longer take them.
class MinigamePrize : public engine::Component {
public:
    static void declareFields(engine::FieldTable<MinigamePrize>& t);

    engine::Handle<engine::Image> coin;
    engine::Handle<engine::Text> amount;
    std::string takenSprite = "mg_prize_taken";
    std::string takenText = "Taken!";

    void ShowTaken();
};

}  // namespace tidy
