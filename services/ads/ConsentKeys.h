#pragma once

namespace tidy {

// The consent popup's store entries, which the ad service reads too.
struct ConsentKeys {
    static constexpr const char* kConsent = "Consent";
    static constexpr const char* kConsentSet = "ConsentSet";
};

}  // namespace tidy
