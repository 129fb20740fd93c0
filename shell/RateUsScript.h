#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
class Image;
class Object;
}  // namespace engine

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

class ParentalGate;

// Asks from time to time for a rating on the store page. The scenes that
// count share one countdown for the run: the fifth counting scene start
// shows the prompt, the later button starts the countdown again, and once
// the rate button has been pressed it never shows on this installation.
// While shown it pauses the game like the settings panel.
class RateUsScript : public engine::Component {
public:
    static void declareFields(engine::FieldTable<RateUsScript>& t);

    static constexpr const char* kRatedKey = "IsWeRated";

    static inline engine::Handle<RateUsScript> instance;
    engine::Handle<engine::Image> blackTexture;
    engine::Handle<engine::Object> rateUsPopUp;
    bool isCounterBased = false;
    bool waitForFewMoments = true;
    std::int32_t afterHowMuchIteration = 4;
    static inline std::int32_t iterationCounter = 4;
    std::vector<engine::Handle<engine::AudioSource>> audios;
    // The grown-ups' question in front of the store page.
    engine::Handle<ParentalGate> parentalGate;

    void ShowRateUsPopUp();
    void HideRateUs();
    void RateUsButton();
    void WillRateUsLaterButton();

protected:
    void start() override;
};

}  // namespace tidy
