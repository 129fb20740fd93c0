#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/media/audio/AudioClip.h"
#include "shell/ParentalGateQuestion.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// The grown-ups' gate in front of links out of the game. Each time it opens
// it asks a new sum in words; the answer is typed on a number pad and
// confirmed with the tick. A wrong digit count or a wrong answer asks a new
// question, so tapping at random passes about once in 1,700 tries. The
// cross closes it and changes nothing. While it is open the scene's touch
// handlers are paused. The object carrying it is the whole
// gate (veil and panel) and is active only while the gate is open.
class ParentalGate : public engine::Component {
public:
    static void declareFields(engine::FieldTable<ParentalGate>& t);

    static constexpr int kAnswerDigits = 2;

    engine::Handle<engine::Text> questionText;
    engine::Handle<engine::Text> answerText;
    // Entry d types the digit d.
    std::vector<engine::Handle<engine::Button>> digitButtons;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Button> closeButton;
    engine::AudioClip wrongSound = engine::AudioClip::named("failSound");

    // Shows the gate with a fresh question; `onPassed` runs once the right
    // answer is confirmed, after the gate has closed. Opening it again while
    // it is open asks a new question and replaces the waiting action.
    void Open(std::function<void()> onPassed);
    void DigitPressed(int digit);
    void OkPressed();
    // The cross: closes without running the action.
    void Cancel();

    bool isOpen() const;
    const std::optional<ParentalGateQuestion>& question() const { return question_; }
    const std::string& entry() const { return entry_; }

private:
    void arm();
    void wrong();
    void close();
    void showEntry();
    static void click();

    std::optional<ParentalGateQuestion> question_;
    std::string entry_;
    std::function<void()> onPassed_;
    // The scene's touch handlers stay off while the gate is open; closing it
    // puts back whatever pause there was before.
    bool pausedBefore_ = false;
};

}  // namespace tidy
