/*
 * Fills the request held inside the builder, call by call.
 */
#include "services/ads/AdRequestBuilder.h"

namespace tidy {

AdRequestBuilder& AdRequestBuilder::addKeyword(std::string keyword) {
    request_.keywords_.push_back(std::move(keyword));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
    // Setting a key again replaces its value, whereas a repeated keyword is kept twice.
    request_.extras_[std::move(key)] = std::move(value);
    return *this;
}

}  // namespace tidy
