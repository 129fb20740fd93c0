/*
 * Draws two numbers, words them as a question and checks the typed sum. With both between 11 and
 * 45 the answer lies between 22 and 90, which fits the gate's two-digit entry.
 */
#include "shell/ParentalGateQuestion.h"

#include <array>

#include "engine/platform/Random.h"

namespace tidy {

namespace {

constexpr std::array<const char*, 20> kUnits = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The first two entries are never read, because inWords takes numbers below 20 from kUnits.
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};

}  // namespace

ParentalGateQuestion ParentalGateQuestion::draw(engine::Random& random) {
    const int a = random.range(kSmallest, kLargest + 1);
    const int b = random.range(kSmallest, kLargest + 1);
    return ParentalGateQuestion(a, b);
}

std::string ParentalGateQuestion::text() const {
    return "What is " + inWords(first_) + " plus " + inWords(second_) + "?";
}

// Compares text, not values, so "037" is refused for 37 and an empty entry never matches.
bool ParentalGateQuestion::accepts(const std::string& digits) const {
    return digits == std::to_string(answer());
}

// 42 becomes kTens[4], a hyphen and kUnits[2]; 40 stops at "forty", without a "-zero".
std::string ParentalGateQuestion::inWords(int number) {
    if (number < 0 || number > 99) return std::to_string(number);
    if (number < 20) return kUnits[static_cast<std::size_t>(number)];
    std::string words = kTens[static_cast<std::size_t>(number / 10)];
    if (number % 10 != 0) words += std::string("-") + kUnits[static_cast<std::size_t>(number % 10)];
    return words;
}

}  // namespace tidy
