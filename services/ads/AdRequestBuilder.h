/*
 * Gathers keywords and extras through chained calls.
 */
#pragma once

#include <string>

#include "services/ads/AdRequest.h"

namespace tidy {

class AdRequestBuilder {
public:
    AdRequestBuilder& addKeyword(std::string keyword);
    AdRequestBuilder& addExtra(std::string key, std::string value);
    // Returns a copy, so further calls on the builder leave earlier requests unchanged.
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace tidy
