/*
 * Holds back an action until a sum has been answered correctly. Open() stores the action, pauses
 * the game and arms a question; digits collect in entry_, and OkPressed() either closes the gate
 * and runs the action or asks a new sum. question_ doubles as the state: while it is empty, digit
 * and tick presses are ignored.
 */
#include "shell/ParentalGate.h"
#include "engine/media/ui/Button.h"
#include "engine/scenefile/FieldTable.h"

#include "engine/core/Object.h"
#include "engine/media/audio/AudioSource.h"
#include "engine/media/ui/Text.h"
#include "engine/platform/Platform.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace tidy {

void ParentalGate::Open(std::function<void()> onPassed) {
    // The earlier pause is saved only on the first opening. A second Open() would save the gate's
    // own pause, and closing would then leave the game paused for good.
    if (!isOpen()) {
        GameManager* gm = GameManager::instance.get();
        pausedBefore_ = gm && gm->gamePaused;
        if (gm) gm->gamePaused = true;
    }
    onPassed_ = std::move(onPassed);
    arm();
    object().setActive(true);
}

bool ParentalGate::isOpen() const {
    return object().activeSelf() && question_.has_value();
}

void ParentalGate::DigitPressed(int digit) {
    if (!question_ || digit < 0 || digit > 9) return;
    click();
    // A digit beyond the second counts as a wrong answer: with "37" typed, another press clears it
    // and draws a new sum.
    if (static_cast<int>(entry_.size()) >= kAnswerDigits) {
        wrong();
        return;
    }
    entry_ += static_cast<char>('0' + digit);
    showEntry();
}

void ParentalGate::OkPressed() {
    if (!question_) return;
    click();
    if (!question_->accepts(entry_)) {
        wrong();
        return;
    }
    // The action is moved out first because close() clears onPassed_. It runs last, so it finds
    // the gate closed and may even open it again.
    auto passed = std::move(onPassed_);
    close();
    if (passed) passed();
}

void ParentalGate::Cancel() {
    if (question_) click();
    close();
}

void ParentalGate::arm() {
    question_ = ParentalGateQuestion::draw(engine::Platform::current().random());
    entry_.clear();
    if (auto* t = questionText.get()) t->setText(question_->text());
    showEntry();
}

void ParentalGate::wrong() {
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(wrongSound);
    arm();
}

void ParentalGate::close() {
    // Must come before question_ is reset, since isOpen() depends on it. Closing a gate that is
    // not open leaves the pause as it is.
    if (isOpen()) {
        if (GameManager* gm = GameManager::instance.get()) gm->gamePaused = pausedBefore_;
    }
    question_.reset();
    entry_.clear();
    onPassed_ = nullptr;
    object().setActive(false);
}

// Unfilled places appear as underscores: after a 3 the text is "3 _".
void ParentalGate::showEntry() {
    auto* t = answerText.get();
    if (!t) return;
    std::string shown;
    for (int i = 0; i < kAnswerDigits; ++i) {
        if (i > 0) shown += ' ';
        shown += i < static_cast<int>(entry_.size()) ? entry_[static_cast<std::size_t>(i)] : '_';
    }
    t->setText(shown);
}

void ParentalGate::click() {
    if (auto* sm = SoundManager::instance.get()) sm->PlayEffect(sm->buttonClick);
}

void ParentalGate::declareFields(engine::FieldTable<ParentalGate>& t) {
    t.field("questionText", &ParentalGate::questionText)
        .field("answerText", &ParentalGate::answerText)
        .field("digitButtons", &ParentalGate::digitButtons)
        .field("okButton", &ParentalGate::okButton)
        .field("closeButton", &ParentalGate::closeButton);
    t.method("DigitPressed", &ParentalGate::DigitPressed)
        .method("OkPressed", &ParentalGate::OkPressed)
        .method("Cancel", &ParentalGate::Cancel);
}

}  // namespace tidy
