/*
 * Looks up one extra by key without inserting a missing one.
 */
#include "services/ads/AdRequest.h"

namespace tidy {

std::string AdRequest::extra(std::string_view key) const {
    const auto it = extras_.find(key);
    return it == extras_.end() ? std::string{} : it->second;
}

}  // namespace tidy
