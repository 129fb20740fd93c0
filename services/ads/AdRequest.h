#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tidy {

// One advert request, made with AdRequestBuilder. Every request of this game
// is for children: it is marked child-directed and under the age of consent,
// with the general-audience content rating, and nothing can change that.
class AdRequest {
public:
    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::map<std::string, std::string, std::less<>>& extras() const { return extras_; }
    // Empty when the extra is not set.
    std::string extra(std::string_view key) const;

    static constexpr bool childDirected() { return true; }
    static constexpr bool underAgeOfConsent() { return true; }
    static constexpr std::string_view maxAdContentRating() { return "G"; }

private:
    friend class AdRequestBuilder;
    std::vector<std::string> keywords_;
    std::map<std::string, std::string, std::less<>> extras_;
};

}  // namespace tidy
