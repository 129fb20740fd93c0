#include "scenes/RewardOfferPiece.h"

#include "economy/ItemUnlockingScript.h"
#include "economy/RewardedVideoScript.h"
#include "economy/RewardedVideoScriptForMinigame.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "scenes/ButtonPiece.h"
#include "scenes/EconomyPopupPiece.h"
#include "scenes/SceneKit.h"

namespace tidy {

namespace {

template <class Script>
std::function<void()> call(Script& script, void (Script::*handler)()) {
    const engine::Handle<Script> handle = script.template handleAs<Script>();
    return [handle, handler] {
        if (auto* s = handle.get()) (s->*handler)();
    };
}

void onClick(engine::Object& button, std::function<void()> fn) {
    button.getComponent<engine::Button>()->onClick.bind(std::move(fn));
}

}  // namespace

engine::Object& RewardOfferPiece::notice(engine::Scene& scene, engine::Object& canvas,
                                         std::string name, const std::string& picture,
                                         const std::string& title, const std::string& words,
                                         std::function<void()> ok) {
    engine::Object& popup =
        EconomyPopupPiece::add(scene, canvas, std::move(name), picture, {530, 428});
    engine::Object& panel = EconomyPopupPiece::panel(popup);
    EconomyPopupPiece::text(scene, panel, "NoticeText", {0, 53}, {460, 80}, words, 38);
    engine::Object& button =
        ButtonPiece::add(scene, panel, "OkButton", EconomyPopupPiece::fromArt({0, 131}),
                         ButtonPiece::Shape::Pill, "green", "ui_icon_tick");
    EconomyPopupPiece::text(scene, panel, "Title", {0, -177}, {360, 56}, title, 40);
    onClick(button, std::move(ok));
    return popup;
}

void RewardOfferPiece::add(engine::Scene& scene, engine::Object& canvas,
                           RewardedVideoScript& script) {
    engine::Object& offer =
        EconomyPopupPiece::add(scene, canvas, "VideoAdPopUp", "eco_popup_video", {670, 468});
    engine::Object& panel = EconomyPopupPiece::panel(offer);
    EconomyPopupPiece::text(scene, panel, "OfferText", {0, 47}, {560, 80},
                            "Watch a video to get it!", 40);
    engine::Object& yes =
        ButtonPiece::add(scene, panel, "YesButton", EconomyPopupPiece::fromArt({-165, 141}),
                         ButtonPiece::Shape::Pill, "green", "ui_icon_video");
    engine::Object& no =
        ButtonPiece::add(scene, panel, "NoButton", EconomyPopupPiece::fromArt({165, 141}),
                         ButtonPiece::Shape::Pill, "coral", "ui_icon_cross");
    EconomyPopupPiece::text(scene, panel, "Title", {0, -197}, {400, 60}, "A gift for you!", 44);
    onClick(yes, call(script, &RewardedVideoScript::YesPressed));
    onClick(no, call(script, &RewardedVideoScript::NoPressed));

    engine::Object& noNet =
        notice(scene, canvas, "NoInternetPopUp", "eco_notice_nonet", "No internet",
               "Videos need the internet.",
               call(script, &RewardedVideoScript::OKButtonPressedForNoInternet));
    engine::Object& noVideo =
        notice(scene, canvas, "RewardedVideoNotAvailablePopUp", "eco_notice_novideo", "No video",
               "No video just now.",
               call(script, &RewardedVideoScript::OkButtonPressedForRewardedVideoNotAvailable));

    script.videoAdPopUp = engine::Handle<engine::Object>(offer);
    script.NoInternetPopUp = engine::Handle<engine::Object>(noNet);
    script.RewardedVideoNotAvailablePopUp = engine::Handle<engine::Object>(noVideo);
}

void RewardOfferPiece::add(engine::Scene& scene, engine::Object& canvas,
                           RewardedVideoScriptForMinigame& script) {
    engine::Object& noNet =
        notice(scene, canvas, "NoInternetPopUp", "eco_notice_nonet", "No internet",
               "Videos need the internet.",
               call(script, &RewardedVideoScriptForMinigame::OKButtonPressedForNoInternet));
    engine::Object& noVideo = notice(
        scene, canvas, "RewardedVideoNotAvailablePopUp", "eco_notice_novideo", "No video",
        "No video just now.",
        call(script, &RewardedVideoScriptForMinigame::OkButtonPressedForRewardedVideoNotAvailable));
    script.NoInternetPopUp = engine::Handle<engine::Object>(noNet);
    script.RewardedVideoNotAvailablePopUp = engine::Handle<engine::Object>(noVideo);
}

engine::Object& RewardOfferPiece::addVideoBadge(engine::Scene& scene, RewardedVideoScript& script,
                                                engine::Object& item, std::string badgeName,
                                                engine::Vec2 offset) {
    engine::Object& badge =
        SceneKit::uiObject(scene, item, std::move(badgeName), offset, {106, 110});
    badge.addComponent<engine::Image>("eco_video_badge");
    auto& button = badge.addComponent<engine::Button>();
    const engine::Handle<RewardedVideoScript> handle = script.handleAs<RewardedVideoScript>();
    const engine::Handle<engine::Object> self(badge);
    button.onClick.bind([handle, self] {
        if (handle && self) handle->VideoAdButtonPressed(*self);
    });
    script.videoAdButton.emplace_back(badge);
    ItemUnlockingScript::setItemUnlocked(item, false);
    return badge;
}

}  // namespace tidy
