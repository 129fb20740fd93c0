/*
 * Builds the two notices a minigame shows when a rewarded video can't be played, one for no
 * internet and one for no video. Both come from the same routine and differ in name, picture,
 * words and OK handler. Control runs both ways: the offer component receives handles to the
 * popups, and each OK button calls its own method on that component.
 */
#include "scenes/RewardOfferPiece.h"

#include "economy/RewardedVideoScriptForMinigame.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/media/ui/Button.h"
#include "scenes/ButtonPiece.h"
#include "scenes/EconomyPopupPiece.h"

namespace tidy {

namespace {

// Turns a method of a component into a plain callback that a button can hold. It keeps a handle
// instead of the reference, so a click after the component is gone does nothing. The method must
// take no arguments and return nothing.
template <class Script>
std::function<void()> call(Script& script, void (Script::*handler)()) {
    const engine::Handle<Script> handle = script.template handleAs<Script>();
    return [handle, handler] {
        if (auto* s = handle.get()) (s->*handler)();
    };
}

// The object must carry a Button: the component is used without a null check.
void onClick(engine::Object& button, std::function<void()> fn) {
    button.getComponent<engine::Button>()->onClick.bind(std::move(fn));
}

}  // namespace

// Everything but the button's look varies by argument, so both notices keep one layout. The popup
// is returned, not its inner panel, because the popup is what the offer component holds.
engine::Object& RewardOfferPiece::notice(engine::Scene& scene, engine::Object& canvas,
                                         std::string name, const std::string& picture,
                                         const std::string& title, const std::string& words,
                                         std::function<void()> ok) {
    engine::Object& popup =
        EconomyPopupPiece::add(scene, canvas, std::move(name), picture, {530, 428});
    engine::Object& panel = EconomyPopupPiece::panel(popup);
    EconomyPopupPiece::text(scene, panel, "NoticeText", {0, 53}, {460, 80}, words, 38);
    // ButtonPiece places things in the panel's own coordinates, so the spot measured on the art
    // goes through fromArt first.
    engine::Object& button =
        ButtonPiece::add(scene, panel, "OkButton", EconomyPopupPiece::fromArt({0, 131}),
                         ButtonPiece::Shape::Pill, "green", "ui_icon_tick");
    EconomyPopupPiece::text(scene, panel, "Title", {0, -177}, {360, 56}, title, 40);
    onClick(button, std::move(ok));
    return popup;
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
    // Stored last, once both notices are complete. The handlers bound above look the component up
    // at click time, so they don't depend on these being set yet.
    script.NoInternetPopUp = engine::Handle<engine::Object>(noNet);
    script.RewardedVideoNotAvailablePopUp = engine::Handle<engine::Object>(noVideo);
}

}  // namespace tidy
