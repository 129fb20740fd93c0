#include "scenes/MallCounterScene.h"

#include "engine/core/SceneRegistry.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/SceneKit.h"
#include "scenes/StoryPieces.h"
#include "shell/SceneTable.h"
#include "story/PaymentScript.h"

namespace tidy {

namespace {

using engine::Vec3;

// The coin mat and the till behind it.
constexpr float kMatX = 3.40f;

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& story = scene.create("PaymentScript").addComponent<PaymentScript>();

    StoryPieces::sprite(scene, "Background", "counter_bg", {0, 0, 0}, -100);

    // The till with the coin mat in front of it, then the shopping standing
    // on the counter with room between: the cashier shows between the juice
    // and the teddy.
    engine::Object& till = StoryPieces::sprite(scene, "Till", "counter_till", {kMatX, 0.53f, 0}, 1);
    till.transform().setLocalScale(0.8f);
    const struct {
        const char* name;
        const char* art;
        Vec3 at;
    } goods[] = {{"Bread", "counter_good_bread", {5.55f, -0.20f, 0}},
                 {"Juice", "counter_good_juice", {6.60f, 0.25f, 0}},
                 {"Teddy", "counter_good_teddy", {8.20f, 0.12f, 0}}};
    for (const auto& g : goods) {
        StoryPieces::sprite(scene, g.name, g.art, g.at, 3).transform().setLocalScale(0.85f);
    }

    engine::Object& mat =
        StoryPieces::sprite(scene, "CoinArea", "counter_coin_area", {kMatX, -0.62f, 0}, 2);
    mat.addComponent<engine::BoxCollider2D>(engine::Vec2{2.9f, 1.0f});
    engine::Object& glow = StoryPieces::hint(scene, "CoinIndicator", "mall_mat_halo",
                                             {kMatX, -0.62f, 0}, 0.9f, false, 1);
    engine::Object& arrow =
        StoryPieces::hint(scene, "Coin_indi", "story_hint_arrow", {kMatX, 0.75f, 0}, 0.8f, true);

    const Vec3 coinSpots[] = {{-1.45f, 0.05f, 0}, {-0.20f, 0.05f, 0}, {1.05f, 0.05f, 0}};
    for (int i = 0; i < 3; ++i) {
        engine::Object& coin =
            StoryPieces::draggable(scene, "Coins" + std::to_string(i), "story_coin", coinSpots[i],
                                   0.65f, {2.1f, 2.1f}, 10);
        story.coins.push_back(coin);
    }

    engine::Object& girl = StoryPieces::girl(scene, {-11.5f, -4.72f, 0}, 0.85f);
    StoryPieces::storyteller(
        scene, kit.canvas, kit.hud, story, girl, {},
        {"Look at all my shopping!", "Now I pay with my coins.", "Put them on the mat!"},
        SceneTable::kDressUp);

    // The cashier's thanks once all is paid, in a bubble whose tail points
    // down at her; clear of the settings button in the corner.
    engine::Object& thanks = SceneKit::uiObject(scene, kit.canvas, "Text", {320, 190}, {300, 130});
    engine::Sprite("story_bubble").setBorders(72, 72, 72, 72);
    auto& plate = thanks.addComponent<engine::Image>("story_bubble");
    plate.setDrawMode(engine::DrawMode::Sliced);
    plate.setRaycastTarget(false);
    engine::Object& tail = SceneKit::uiObject(scene, thanks, "Tail", {105, -65 - 27 + 6}, {50, 55});
    tail.addComponent<engine::Image>("story_bubble_tail").setRaycastTarget(false);
    tail.transform().setLocalScale(engine::Vec3{-1, 1, 1});
    engine::Object& word = SceneKit::uiObject(scene, thanks, "Words", {0, 4}, {270, 100});
    SceneKit::label(word, "Thank you!", 46);
    // It breathes gently, so the child's eye goes to it.
    thanks.addComponent<engine::Animator>().addState("Hint",
                                                     engine::AnimationClip::pulse(0.04f, 1.0f));
    thanks.setActive(false);

    story.endSound = engine::AudioClip::named("endSound");
    story.endPS = StoryPieces::confetti(scene, {0, -5.6f, 0});
    story.coinArea = mat;
    story.coinIndicator = glow;
    story.coin_indi = arrow;
    story.text = thanks;
    story.coinPlacementSound = engine::AudioClip::named("coinPlacementSound");
}

}  // namespace

void registerMallCounterScene(engine::SceneRegistry& registry) {
    registry.add("7. Mall Counter Scene", build);
}

}  // namespace tidy
