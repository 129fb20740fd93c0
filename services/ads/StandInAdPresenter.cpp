#include "services/ads/StandInAdPresenter.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/media/render/Display.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"
#include "services/ads/AdBannerEdge.h"
#include "services/ads/AdStandInView.h"

namespace tidy {

namespace {

constexpr engine::Vec2 kCard{1280, 720};
// The interstitial card's own colour inside its frame.
constexpr std::uint32_t kInterstitialFill = 0xEBF6FD;

engine::Object& child(engine::Scene& scene, engine::Object& parent, std::string name,
                      engine::Vec2 at, engine::Vec2 size) {
    engine::Object& o = scene.create(std::move(name), &parent);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.addComponent<engine::UIRect>(size);
    return o;
}

// A piece of the card by its box from the card's top left, as the art
// gives it.
engine::Image& piece(engine::Scene& scene, engine::Object& card, std::string name, float left,
                     float top, float width, float height) {
    const engine::Vec2 centre{left + width / 2 - kCard.x / 2, kCard.y / 2 - (top + height / 2)};
    engine::Object& o = child(scene, card, std::move(name), centre, {width, height});
    auto& image = o.addComponent<engine::Image>();
    image.setRaycastTarget(false);
    return image;
}

// The interstitial's card in pieces around a plain fill: one picture the
// size of the screen would hold 3.7 MB while a child waits for the close
// button.
void buildInterstitialCard(engine::Scene& scene, engine::Object& card) {
    card.addComponent<engine::Image>().setColor(engine::Color::hex(kInterstitialFill));
    struct Part {
        const char* name;
        const char* sprite;
        float left, top, width, height;
    };
    static constexpr Part kParts[] = {
        {"AdFrameTop", "ad_frame_top", 0, 0, 1280, 66},
        {"AdFrameBottom", "ad_frame_bottom", 0, 654, 1280, 66},
        {"AdFrameLeft", "ad_frame_left", 0, 66, 66, 588},
        {"AdFrameRight", "ad_frame_right", 1214, 66, 66, 588},
        {"AdTag", "ad_tag", 62, 62, 158, 100},
        {"AdToyWand", "ad_toy_wand", 432, 334, 226, 272},
        {"AdToyBubbles", "ad_toy_bubbles", 611, 122, 374, 350},
    };
    for (const Part& p : kParts) {
        piece(scene, card, p.name, p.left, p.top, p.width, p.height).setSprite(p.sprite);
    }
}

}  // namespace

void StandInAdPresenter::showFullScreen(AdFormat format,
                                        std::function<void(bool watchedToEnd)> closed) {
    if (!engine::Engine::exists()) {
        if (closed) closed(true);
        return;
    }
    engine::Scene& scene = engine::Engine::instance().scene();
    engine::Object& root = scene.create("AdStandIn");
    root.addComponent<engine::Canvas>().setSortOrder(kSortOrder);
    scene.keepAcrossLoads(root);

    const bool rewarded = format == AdFormat::Rewarded;
    // The card is drawn for the landscape screen; a tall one shows it across
    // its width on a veil of the card's edge colour.
    const engine::Vec2 screen = engine::Display::logicalSize();
    const float fit = std::min(screen.x / kCard.x, screen.y / kCard.y);
    // The veil takes every touch, so nothing underneath can be pressed.
    engine::Object& veil = child(scene, root, "AdVeil", {0, 0}, screen);
    veil.addComponent<engine::Image>().setColor(engine::Color::hex(0x4A2C40));
    engine::Object& card = child(scene, root, "AdCard", {0, 0}, kCard);
    card.transform().setLocalScale(fit);
    if (rewarded) {
        card.addComponent<engine::Image>("ad_rewarded");
    } else {
        buildInterstitialCard(scene, card);
    }

    auto& view = root.addComponent<AdStandInView>();
    view.format = format;
    view.closed = std::move(closed);

    if (rewarded) {
        // The art's empty time track: x 326..968, y 602..628 from the top left.
        engine::Object& track = child(scene, card, "AdTimeTrack", {7, -255}, {642, 26});
        auto& fill = track.addComponent<engine::Image>();
        fill.setColor(engine::Color::hex(0xF6C445));
        fill.setFillMethod(engine::Image::FillMethod::Horizontal);
        fill.setFillAmount(0);
        fill.setRaycastTarget(false);
        view.timeTrack = fill;
    }

    // In the screen's top right corner, whatever its shape.
    engine::Object& close =
        child(scene, root, "AdCloseButton", {screen.x / 2 - 90, screen.y / 2 - 90}, {106, 106});
    // Hidden from the first frame; the view brings it after its wait.
    close.setActive(false);
    close.addComponent<engine::Image>("ad_close");
    auto& button = close.addComponent<engine::Button>();
    button.setPressedSprite("ad_close_pressed");
    const engine::Handle<AdStandInView> handle = view;
    button.onClick.bind([handle] {
        if (auto* v = handle.get()) v->close();
    });
    view.closeButton = close;
}

void StandInAdPresenter::setBanner(bool visible, AdPosition position) {
    if (!engine::Engine::exists()) return;
    engine::Scene& scene = engine::Engine::instance().scene();
    if (!banner_) {
        if (!visible) return;
        engine::Object& root = scene.create("AdBannerCanvas");
        root.addComponent<engine::Canvas>().setSortOrder(kSortOrder - 1);
        scene.keepAcrossLoads(root);
        engine::Object& strip = child(scene, root, "AdBanner", {0, 0}, {640, 80});
        strip.addComponent<engine::Image>("ad_banner").setRaycastTarget(false);
        strip.addComponent<AdBannerEdge>();
        banner_ = strip;
    }
    engine::Object& strip = *banner_;
    if (auto* edge = strip.getComponent<AdBannerEdge>()) edge->place(position);
    strip.setActive(visible);
}

}  // namespace tidy
