/*
 * Builds a small notice once and shows it the first time saving is found to be in trouble.
 * install() makes the canvas, band and texts and leaves the band hidden. From then on update()
 * asks trouble() each frame until it gets a reason, then shows the band, fades it by real time and
 * hides it again. The told_ flag is never cleared, so one notice is all a run gets.
 */
#include "shell/SavingNotice.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/media/render/Sprite.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"
#include "engine/platform/Log.h"
#include "engine/store/Prefs.h"

namespace tidy {

namespace {

constexpr engine::Color kPlum = engine::Color::hex(0x4A2C40);
constexpr const char* kHeadline = "Progress can't be saved right now";

engine::Object& child(engine::Scene& scene, engine::Object& parent, std::string name,
                      engine::Vec2 at, engine::Vec2 size) {
    engine::Object& o = scene.create(std::move(name), &parent);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.addComponent<engine::UIRect>(size);
    return o;
}

engine::Text& words(engine::Object& o, std::string text, int size) {
    auto& t = o.addComponent<engine::Text>(std::move(text), size);
    t.setColor(kPlum);
    t.setRaycastTarget(false);
    return t;
}

}  // namespace

SavingNotice& SavingNotice::install(engine::Scene& scene) {
    // A repeated call gives back the notice already made and builds no second canvas.
    if (SavingNotice* existing = instance.get()) return *existing;
    engine::Sprite("ui_header_lilac").setBorders(31, 31, 31, 37);
    engine::Object& root = scene.create("SavingNoticeCanvas");
    root.addComponent<engine::Canvas>().setSortOrder(kSortOrder);
    scene.keepAcrossLoads(root);

    // Bottom left, clear of the HUD's corner buttons and of the banner at
    // the top; nothing in it takes a touch.
    engine::Object& band = child(scene, root, "SavingNotice", {-415, -316}, {430, 76});
    auto& plate = band.addComponent<engine::Image>("ui_header_lilac");
    plate.setDrawMode(engine::DrawMode::Sliced);
    plate.setRaycastTarget(false);
    words(child(scene, band, "SavingNoticeHeadline", {0, 15}, {400, 28}), kHeadline, 24);
    auto& reason = words(child(scene, band, "SavingNoticeReason", {0, -11}, {400, 24}), "", 18);

    // The component sits on the root, not on the band, so hiding the band does not switch off the
    // object whose update() must bring it back.
    auto& notice = root.addComponent<SavingNotice>();
    notice.band = engine::Handle<engine::Object>(band);
    notice.reasonText = reason;
    band.setActive(false);
    // Set here without waiting for start(), so a second install() straight afterwards finds this
    // notice.
    instance = notice.handleAs<SavingNotice>();
    return notice;
}

std::string SavingNotice::trouble() {
    const engine::PrefsStore& store = engine::Prefs::store();
    switch (store.saving()) {
        case engine::PrefsStore::Saving::InMemory:
            return "The game could not make its save file.";
        case engine::PrefsStore::Saving::ReadOnly:
            return "The game's folder is read-only.";
        case engine::PrefsStore::Saving::ToFile:
            break;
    }
    // A store that does write to a file is in trouble while something still waits to be written.
    return store.hasPending() ? "The device may be full; coins wait for room." : std::string();
}

void SavingNotice::start() {
    instance = handleAs<SavingNotice>();
}

void SavingNotice::update() {
    if (!told_) {
        const std::string why = trouble();
        if (why.empty()) return;
        told_ = true;
        showing_ = true;
        shownFor_ = 0;
        engine::Log::info(std::string("notice: ") + kHeadline + ". " + why);
        if (engine::Text* reason = reasonText.get()) reason->setText(why);
        if (engine::Object* b = band.get()) b->setActive(true);
    }
    // A notice raised just above runs on into the fade in the same frame, so the band does not
    // flash up at full strength first.
    if (!showing_) return;
    shownFor_ += engine::Time::unscaledDeltaTime();
    const double fadeIn = shownFor_ / kFadeSeconds;
    const double fadeOut = (kShowSeconds - shownFor_) / kFadeSeconds;
    // The smaller ramp wins. At 0.2 s fadeIn is 0.5 and fadeOut 17, giving 0.5; in mid-show both
    // pass 1 and are clamped; at 6.8 s fadeOut is 0.5 again.
    setAlpha(static_cast<float>(std::clamp(std::min(fadeIn, fadeOut), 0.0, 1.0)));
    if (shownFor_ >= kShowSeconds) {
        showing_ = false;
        if (engine::Object* b = band.get()) b->setActive(false);
    }
}

// Changes alpha alone, so the plate and the words keep their own colours.
void SavingNotice::setAlpha(float alpha) {
    engine::Object* b = band.get();
    if (!b) return;
    if (auto* image = b->getComponent<engine::Image>()) {
        engine::Color c = image->color();
        c.a = alpha;
        image->setColor(c);
    }
    for (auto* text : b->getComponentsInChildren<engine::Text>(true)) {
        engine::Color c = text->color();
        c.a = alpha;
        text->setColor(c);
    }
}

}  // namespace tidy
