/*
 * Builds the objects a story scene is assembled from: world sprites with colliders and animators,
 * canvas pieces for the speech bubble and its buttons, and particle effects. The builders keep no
 * state of their own; what they make lives in the given scene. storyteller ties the canvas pieces
 * together: it builds the bubble, buttons, settings and sparkle, then stores what the
 * StoryController needs in its fields. Pieces that wait for their moment start closed, hidden or
 * disabled, so whoever reveals one has to undo that starting state.
 */
#include "scenes/StoryPieces.h"

#include "engine/media/render/Animator.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/ButtonPiece.h"
#include "scenes/RateUsPiece.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPanelPiece.h"
#include "story/StoryController.h"

namespace tidy {

// With a parent, `position` is local to it and so follows the parent's own move and scale; without
// one it is a world position.
engine::Object& StoryPieces::sprite(engine::Scene& scene, std::string name, const std::string& art,
                                    engine::Vec3 position, int order, engine::Object* parent) {
    engine::Object& o = scene.create(std::move(name), parent);
    if (parent) {
        o.transform().setLocalPosition(position);
    } else {
        o.transform().setPosition(position);
    }
    o.addComponent<engine::SpriteRenderer>(art).setSortingOrder(order);
    return o;
}

// The root carries the position and the animator, the child the picture and its scale, so `size`
// never touches the root's transform.
engine::Object& StoryPieces::girl(engine::Scene& scene, engine::Vec3 position, float size,
                                  int order) {
    engine::Object& g = scene.create("Girl");
    g.transform().setPosition(position);
    engine::Object& visual = scene.create("visual", &g);
    visual.transform().setLocalScale(size);
    auto& sr = visual.addComponent<engine::SpriteRenderer>("story_girl_idle");
    // The pivot is the bottom centre of the picture, so the root's position marks her feet at any
    // `size`; a centred pivot would sink her by half her height.
    sr.setPivot({0.5f, 0});
    sr.setSortingOrder(order);
    auto& anim = g.addComponent<engine::Animator>();
    // A blink now and then: one closed-eye frame in every twenty-eight.
    std::vector<std::string> idle(27, "story_girl_idle");
    // The blink goes in last, after the 27 open-eyed frames, so a pass through the clip ends with
    // it.
    idle.push_back("story_girl_blink");
    anim.addState("IdleAnimation", engine::AnimationClip::frames(idle, 9.0f));
    anim.addState("WalkAnimation",
                  engine::AnimationClip::frames({"story_girl_walk_1", "story_girl_walk_2"}, 4.0f)
                      .with(engine::AnimationClip::bob(0.05f, 4.0f)));
    // Of the two states, this is the one she starts in; walking has to be asked for by name.
    anim.setDefaultState("IdleAnimation");
    return g;
}

// As in sprite(), the parent decides whether `position` is local or in the world.
engine::Object& StoryPieces::draggable(engine::Scene& scene, std::string name,
                                       const std::string& art, engine::Vec3 position, float scale,
                                       engine::Vec2 box, int order, engine::Object* parent) {
    engine::Object& o = scene.create(std::move(name), parent);
    if (parent) {
        o.transform().setLocalPosition(position);
    } else {
        o.transform().setPosition(position);
    }
    // The scale sits on the root, so collider and picture shrink together: a `box` of 2 by 2 at
    // scale 0.5 covers 1 by 1 in the parent's units.
    o.transform().setLocalScale(engine::Vec3{scale, scale, 1});
    o.addComponent<engine::BoxCollider2D>(box);
    engine::Object& visual = scene.create("visual", &o);
    visual.addComponent<engine::SpriteRenderer>(art).setSortingOrder(order);
    auto& anim = o.addComponent<engine::Animator>();
    anim.addState("Hint", engine::AnimationClip::pulse(0.07f, 1.4f));
    // Only the animator is off. The object itself stays visible with its collider in place, unlike
    // hint(), which hides the whole object.
    anim.setEnabled(false);
    return o;
}

engine::Object& StoryPieces::hint(engine::Scene& scene, std::string name, const std::string& art,
                                  engine::Vec3 position, float scale, bool bob, int order) {
    engine::Object& o = scene.create(std::move(name));
    o.transform().setPosition(position);
    o.transform().setLocalScale(engine::Vec3{scale, scale, 1});
    engine::Object& visual = scene.create("visual", &o);
    visual.addComponent<engine::SpriteRenderer>(art).setSortingOrder(order);
    auto& anim = o.addComponent<engine::Animator>();
    // The caller picks the motion, but the state is called "Hint" either way, so code that plays
    // it need not know which one it got.
    anim.addState("Hint", bob ? engine::AnimationClip::bob(0.18f, 1.6f)
                              : engine::AnimationClip::pulse(0.1f, 1.3f));
    o.setActive(false);
    return o;
}

// Lays the bubble out for its unscaled size and leaves it closed. `openScale` is used only to size
// the label, is divided by and so must not be zero, and has to match the scale the bubble is
// really opened to, or the words come out at the wrong size.
StoryPieces::Bubble StoryPieces::speechBubble(engine::Scene& scene, engine::Object& canvas,
                                              engine::Vec2 position, engine::Vec2 size,
                                              float openScale, int fontSize, bool tailRight,
                                              float tailX) {
    engine::Object& pop = SceneKit::uiObject(scene, canvas, "SpeechPop", position, size);
    pop.transform().setLocalScale(engine::Vec3{0, 0, 1});
    // The 72 px borders keep the corners from stretching when the Sliced image is drawn at
    // whatever `size` the scene asks for.
    engine::Sprite("story_bubble").setBorders(72, 72, 72, 72);
    auto& body = pop.addComponent<engine::Image>("story_bubble");
    body.setDrawMode(engine::DrawMode::Sliced);
    // The bubble takes no taps, so they reach what lies behind it.
    body.setRaycastTarget(false);

    // The tail grows with the bubble so that it reads the same at any scale.
    const float k = size.y / 260.0f;
    // `k` is 1 for a body 260 px high, which gives a tail of 100 by 110 px. For an 800 px wide
    // body the default x is then -(400 - 150) = -250, or 250 with `tailRight`. A `tailX` of 0
    // means "not given", so the exact middle cannot be asked for.
    const engine::Vec2 tailSize{100 * k, 110 * k};
    const float x = tailX != 0 ? tailX : (tailRight ? 1 : -1) * (size.x / 2 - 150 * k);
    // The last term lifts the tail into the body to hide the seam: at 260 px high its centre is at
    // -130 - 55 + 11 = -174, so its top edge, at -119, overlaps the body by 11 px.
    engine::Object& tail = SceneKit::uiObject(scene, pop, "Tail",
                                              {x, -size.y / 2 - tailSize.y / 2 + 11 * k}, tailSize);
    auto& tailImage = tail.addComponent<engine::Image>("story_bubble_tail");
    tailImage.setRaycastTarget(false);
    // The flip follows `tailRight` alone; a `tailX` of its own moves the tail but does not turn
    // it.
    if (tailRight) tail.transform().setLocalScale(engine::Vec3{-1, 1, 1});

    // The label cancels the bubble's open scale, so that its words are set
    // at their own size on screen, as crisp as any other label.
    const float inset = 60 * k;
    // For 800 by 260 at 0.65 the label is (800 - 120) * 0.65 = 442 px wide and (260 - 84) * 0.65 =
    // 114.4 px high. Scaled by 1 / 0.65 it fills 680 by 176 inside the bubble, and once the bubble
    // opens the two scales multiply to 1.
    engine::Object& label =
        SceneKit::uiObject(scene, pop, "CharacterText", {0, 4 * k},
                           {(size.x - 2 * inset) * openScale, (size.y - 1.4f * inset) * openScale});
    label.transform().setLocalScale(engine::Vec3{1 / openScale, 1 / openScale, 1});
    return {pop, SceneKit::label(label, "", fontSize)};
}

engine::Object& StoryPieces::continueButton(engine::Scene& scene, engine::Object& canvas,
                                            StoryController& controller, engine::Vec2 position) {
    engine::Object& o = ButtonPiece::add(scene, canvas, "ContinueButton", position,
                                         ButtonPiece::Shape::Round, "green", "ui_icon_tick");
    // The click holds a handle, not the reference, so a tap after the controller is gone does
    // nothing.
    engine::Handle<StoryController> h(&controller);
    o.getComponent<engine::Button>()->onClick.bind([h] {
        if (StoryController* c = h.get()) c->DonotShowPopUp();
    });
    auto& anim = o.addComponent<engine::Animator>();
    anim.addState("Hint", engine::AnimationClip::pulse(0.06f, 1.2f));
    o.setActive(false);
    return o;
}

// `sceneNumber` is copied into the click handler, so the target is fixed when the button is built.
engine::Object& StoryPieces::nextButton(engine::Scene& scene, engine::Object& canvas,
                                        StoryController& controller, int sceneNumber,
                                        engine::Vec2 position) {
    engine::Object& o = ButtonPiece::add(scene, canvas, "NextButton", position,
                                         ButtonPiece::Shape::RoundBig, "green", "ui_icon_next");
    auto* button = o.getComponent<engine::Button>();
    button->setInteractable(false);
    engine::Handle<StoryController> h(&controller);
    button->onClick.bind([h, sceneNumber] {
        if (StoryController* c = h.get()) c->NextButtonPressed(sceneNumber);
    });
    // The button is shut in three ways: not interactable, scaled to nothing and inactive.
    // Revealing it means undoing all three; activating it alone would still show nothing.
    o.transform().setLocalScale(engine::Vec3{0, 0, 1});
    o.setActive(false);
    return o;
}

// Takes no position, unlike confetti(), so the caller has to move it to where the step was
// finished.
engine::ParticleSystem& StoryPieces::sparkle(engine::Scene& scene, std::string name) {
    engine::Object& o = scene.create(std::move(name));
    auto& ps = o.addComponent<engine::ParticleSystem>(engine::ParticleSystem::Preset::Sparkle);
    // The preset is applied by the constructor, so these settings come after it and override only
    // what they name.
    ps.settings().sprites = {"story_fx_star", "story_fx_sparkle"};
    ps.settings().count = 18;
    ps.settings().sizeMin = 0.3f;
    ps.settings().sizeMax = 0.55f;
    ps.settings().speedMin = 1.0f;
    ps.settings().speedMax = 2.6f;
    ps.settings().emitRadius = 0.5f;
    ps.setSortingLayer(std::string(engine::Renderer2D::kDragLayer));
    ps.setSortingOrder(50);
    return ps;
}

void StoryPieces::settingsAndRateUs(engine::Scene& scene, engine::Object& canvas,
                                    EnableDisableItems& hud) {
    // The button position and the play button keep the defaults of Options, as a story scene has
    // no Play to hide.
    SettingsPanelPiece::Options options;
    options.showAds = true;
    // The menu's music plays on through the story.
    options.isMainScene = true;
    options.isMinigameScene = false;
    options.hud = &hud;
    SettingsPanelPiece::add(scene, canvas, options);
    RateUsPiece::add(scene, true);
}

void StoryPieces::storyteller(engine::Scene& scene, engine::Object& canvas, EnableDisableItems& hud,
                              StoryController& controller, engine::Object& girl,
                              const Speech& speech, std::vector<std::string> lines,
                              std::optional<int> nextScene) {
    // The bubble holds references to objects the scene owns, so it can be dropped at the end of
    // this call.
    const Bubble bubble =
        speechBubble(scene, canvas, speech.position, speech.size, speech.openScale, speech.fontSize,
                     speech.tailRight, speech.tailX);
    controller.continueButton = continueButton(scene, canvas, controller, speech.continueAt);
    // Without a next scene the controller's `nextButton` is left as it was.
    if (nextScene) controller.nextButton = nextButton(scene, canvas, controller, *nextScene);
    // Added after the bubble and its buttons, so that the pause panel lands above them on the
    // canvas.
    settingsAndRateUs(scene, canvas, hud);

    // The buttons above were bound before these fields are filled; that works because a click
    // looks the controller up only when it happens.
    controller.girl = girl;
    controller.characterText = bubble.text;
    controller.speechPop = bubble.pop;
    controller.speechText = std::move(lines);
    controller.completeSound = engine::AudioClip::named("completeSound");
    controller.completePS = sparkle(scene);
}

engine::ParticleSystem& StoryPieces::confetti(engine::Scene& scene, engine::Vec3 position,
                                              std::string name) {
    engine::Object& o = scene.create(std::move(name));
    o.transform().setPosition(position);
    auto& ps = o.addComponent<engine::ParticleSystem>(engine::ParticleSystem::Preset::Confetti);
    ps.settings().sprites = {"story_fx_confetti_coral",  "story_fx_confetti_sky",
                             "story_fx_confetti_mint",   "story_fx_confetti_lilac",
                             "story_fx_confetti_yellow", "story_fx_star"};
    // The pieces are drawn in their own bright colours: the preset's tints
    // would only darken them.
    ps.settings().colors = {engine::Color::white()};
    ps.settings().count = 70;
    ps.settings().sizeMin = 0.25f;
    ps.settings().sizeMax = 0.45f;
    ps.settings().speedMin = 6;
    ps.settings().speedMax = 10;
    ps.settings().spread = 80;
    ps.settings().emitRadius = 1.5f;
    ps.setSortingLayer(std::string(engine::Renderer2D::kDragLayer));
    // Sparkles use 50 on this same layer, so confetti covers them when both play at once.
    ps.setSortingOrder(60);
    return ps;
}

}  // namespace tidy
