#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace tidy {

// Tells a grown-up, once a run, that progress cannot be saved right now: the
// disk is full, the store's folder cannot be written, or there is no store
// at all. Coins are never lost in play meanwhile (the store keeps what it
// could not write and tries again), but a parent should know before quitting.
// The notice is a small lilac band at the bottom left, untouchable and gone
// after a few seconds, so play goes on around it.
class SavingNotice : public engine::Component {
public:
    static constexpr double kShowSeconds = 7;  // real time, so a paused game still shows it
    static constexpr double kFadeSeconds = 0.4;
    // Above every scene's interface, below an advert stand-in.
    static constexpr int kSortOrder = 29000;

    static inline engine::Handle<SavingNotice> instance;

    // Makes the notice in `scene`, kept across scene loads; once a run.
    static SavingNotice& install(engine::Scene& scene);
    // Why progress cannot be saved now, in a grown-up's words; empty when it can.
    static std::string trouble();

    bool showing() const { return showing_; }
    // Fading and timing itself while shown, and about to be shown.
    bool animating() const override { return showing_ || (!told_ && !trouble().empty()); }
    bool told() const { return told_; }

    engine::Handle<engine::Object> band;
    engine::Handle<engine::Text> reasonText;

protected:
    void start() override;
    void update() override;

private:
    void setAlpha(float alpha);

    bool told_ = false;
    bool showing_ = false;
    double shownFor_ = 0;
};

}  // namespace tidy
