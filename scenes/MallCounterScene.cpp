#include "scenes/MallCounterScene.h"

#include "engine/core/SceneRegistry.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/SceneKit.h"
#include "scenes/StoryPieces.h"
#include "story/PaymentScript.h"

namespace tidy {

namespace {

using engine::Vec3;

// Dressing up, next along the story.
constexpr int kNextScene = 7;
constexpr engine::Color kPlum = engine::Color::hex(0x4A2C40);

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& story = scene.create("PaymentScript").addComponent<PaymentScript>();

    StoryPieces::sprite(scene, "Background", "counter_bg", {0, 0, 0}, -100);

    engine::Object& till =
        StoryPieces::sprite(scene, "Till", "counter_till", {3.70f, 0.53f, 0}, 1);
    till.transform().setLocalScale(0.8f);
    StoryPieces::sprite(scene, "Bread", "counter_good_bread", {5.75f, -0.10f, 0}, 3);
    StoryPieces::sprite(scene, "Juice", "counter_good_juice", {8.05f, 0.45f, 0}, 3);
    StoryPieces::sprite(scene, "Teddy", "counter_good_teddy", {8.35f, 0.30f, 0}, 4);

    engine::Object& mat =
        StoryPieces::sprite(scene, "CoinArea", "counter_coin_area", {3.70f, -0.62f, 0}, 2);
    mat.addComponent<engine::BoxCollider2D>(engine::Vec2{2.9f, 1.0f});
    engine::Object& glow = StoryPieces::hint(scene, "CoinIndicator", "counter_coin_area_glow",
                                             {3.70f, -0.62f, 0}, 1.0f, false, 1);
    engine::Object& arrow = StoryPieces::hint(scene, "Coin_indi", "story_hint_arrow",
                                              {3.70f, 0.75f, 0}, 0.8f, true);

    const Vec3 coinSpots[] = {{-1.30f, 0.05f, 0}, {0.00f, 0.05f, 0}, {1.30f, 0.05f, 0}};
    for (int i = 0; i < 3; ++i) {
        engine::Object& coin =
            StoryPieces::draggable(scene, "Coins" + std::to_string(i), "story_coin", coinSpots[i],
                                   0.65f, {2.0f, 2.0f}, 10);
        story.coins.push_back(coin);
    }

    engine::Object& girl = StoryPieces::girl(scene, {-11.5f, -4.72f, 0}, 0.85f);

    StoryPieces::Bubble bubble =
        StoryPieces::speechBubble(scene, kit.canvas, {-112, 204}, {800, 260}, 0.65f, 38);
    engine::Object& cont = StoryPieces::continueButton(scene, kit.canvas, story, {215, 190});
    engine::Object& next = StoryPieces::nextButton(scene, kit.canvas, story, kNextScene);

    // The shopkeeper's thanks once all is paid.
    engine::Object& thanks = SceneKit::uiObject(scene, kit.canvas, "Text", {385, 215}, {330, 130});
    engine::Sprite("story_bubble").setBorders(72, 72, 72, 72);
    auto& plate = thanks.addComponent<engine::Image>("story_bubble");
    plate.setDrawMode(engine::DrawMode::Sliced);
    plate.setRaycastTarget(false);
    engine::Object& word = SceneKit::uiObject(scene, thanks, "Words", {0, 4}, {290, 100});
    auto& t = word.addComponent<engine::Text>("Thank you!", 46);
    t.setColor(kPlum);
    t.setRaycastTarget(false);
    thanks.setActive(false);

    story.girl = girl;
    story.characterText = bubble.text;
    story.speechPop = bubble.pop;
    story.speechText = {"Look at all my shopping!", "Now I pay with my coins.",
                        "Put them on the mat!"};
    story.continueButton = cont;
    story.nextButton = next;
    story.completeSound = engine::AudioClip::named("completeSound");
    story.endSound = engine::AudioClip::named("endSound");
    story.completePS = StoryPieces::sparkle(scene);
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
