#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "services/ads/AdPresenter.h"

namespace tidy {

// Shows the desktop stand-in's adverts in our own art, clearly marked as
// adverts: a full-screen card over everything with a close button named
// "AdCloseButton", and a banner strip at the top or bottom. Both are kept
// across scene loads, as an advert covers the whole app.
class StandInAdPresenter : public AdPresenter {
public:
    static constexpr int kSortOrder = 30000;

    void showFullScreen(AdFormat format, std::function<void(bool watchedToEnd)> closed) override;
    void setBanner(bool visible, AdPosition position) override;

private:
    engine::Handle<engine::Object> banner_;
};

}  // namespace tidy
