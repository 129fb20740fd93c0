#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Random;
}

namespace tidy {

// The grown-ups' question in front of every link out of the game: a sum of
// two numbers written in words, whose answer always has two digits. Reading
// the words is what a young child cannot do yet; a grown-up answers at once.
class ParentalGateQuestion {
public:
    static constexpr int kSmallest = 11;
    static constexpr int kLargest = 45;

    // A fresh question from the device's seeded random source.
    static ParentalGateQuestion draw(engine::Random& random);
    ParentalGateQuestion(int first, int second) : first_(first), second_(second) {}

    int first() const { return first_; }
    int second() const { return second_; }
    int answer() const { return first_ + second_; }
    // "What is twenty-three plus fourteen?"
    std::string text() const;
    // True only for the full answer, digit for digit ("37" for 37).
    bool accepts(const std::string& digits) const;

    // 0 to 99 in English words ("forty-two"); digits for anything else.
    static std::string inWords(int number);

private:
    int first_;
    int second_;
};

}  // namespace tidy
