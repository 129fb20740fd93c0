#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/media/audio/AudioClip.h"
#include "story/StoryController.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The mall counter: the girl walks up, speaks, and the child pays for the
// goods by dragging each coin onto the counter's coin mat. Play money only;
// the wallet is not touched.
class PaymentScript : public StoryController {
public:
    static void declareFields(engine::FieldTable<PaymentScript>& t);

    std::vector<engine::Handle<engine::Object>> coins;
    engine::Handle<engine::Object> coinArea;
    engine::Handle<engine::Object> coinIndicator;
    engine::Handle<engine::Object> coin_indi;
    engine::Handle<engine::Object> text;
    engine::AudioClip coinPlacementSound;
    bool putCoins = true;

protected:
    void start() override;
    void startTask() override;
    void pick() override;
    bool tryPlace(engine::Object& held) override;
    void released(engine::Object& held) override;

private:
    void coinLanded(engine::Object& coin);
    void restAllCoins(bool hintsOn);
};

}  // namespace tidy
