#include "scenes/HotelLobbyScene.h"

#include "engine/core/SceneRegistry.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/SceneKit.h"
#include "scenes/StoryPieces.h"
#include "story/HotelLobbyScript.h"

namespace tidy {

namespace {

using engine::Vec3;

// The hotel room, next along the story.
constexpr int kNextScene = 4;

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& story = scene.create("HotelLobbyScript").addComponent<HotelLobbyScript>();

    StoryPieces::sprite(scene, "Background", "lobby_bg", {0, 0, 0}, -100);

    const Vec3 coinSpots[] = {{-1.00f, 0.08f, 0}, {0.35f, 0.08f, 0}, {1.70f, 0.08f, 0}};
    for (int i = 0; i < 3; ++i) {
        engine::Object& coin =
            StoryPieces::draggable(scene, "Coins" + std::to_string(i), "story_coin", coinSpots[i],
                                   0.65f, {2.1f, 2.1f}, 10);
        story.coins.push_back(coin);
    }

    engine::Object& tray =
        StoryPieces::sprite(scene, "CoinArea", "lobby_coin_tray", {4.20f, -0.10f, 0}, 2);
    tray.addComponent<engine::BoxCollider2D>(engine::Vec2{3.3f, 1.1f});
    const Vec3 tableSpots[] = {{-0.95f, 0.10f, 0}, {0, 0.12f, 0}, {0.95f, 0.10f, 0}};
    for (int i = 0; i < 3; ++i) {
        engine::Object& t = StoryPieces::sprite(scene, "CoinsOnTable" + std::to_string(i),
                                                "story_coin_flat", tableSpots[i], 3, &tray);
        t.transform().setLocalScale(engine::Vec3{0.65f, 0.65f, 1});
        // Faint until paid; hidden until the paying starts.
        auto* sr = t.getComponent<engine::SpriteRenderer>();
        sr->setColor({1, 1, 1, 0.35f});
        sr->setEnabled(false);
        story.coinsOnTable.push_back(t);
    }
    engine::Object& trayGlow = StoryPieces::hint(scene, "CoinIndicator", "lobby_coin_tray_glow",
                                                 {4.20f, -0.10f, 0}, 1.0f, false, 1);

    engine::Object& key = StoryPieces::draggable(scene, "Keys0", "lobby_key", {6.90f, 0.08f, 0},
                                                 1.0f, {2.2f, 1.7f}, 10);
    story.keys.push_back(key);

    engine::Object& hand = scene.create("Hand");
    hand.transform().setPosition({-2.85f, -2.45f, 0});
    hand.addComponent<engine::BoxCollider2D>(engine::Vec2{1.7f, 1.0f});
    engine::Object& palm =
        StoryPieces::sprite(scene, "HandOpen", "lobby_hand_open", {0, 0, 0}, 22, &hand);
    palm.getComponent<engine::SpriteRenderer>()->setEnabled(false);
    engine::Object& handGlow = StoryPieces::hint(scene, "KeyIndicator", "story_target_glow",
                                                 {-2.85f, -2.45f, 0}, 0.8f, false, 21);

    engine::Object& coinHint = StoryPieces::hint(scene, "Coin_indi", "story_hint_arrow",
                                                 {4.20f, 1.20f, 0}, 0.8f, true);
    engine::Object& keyHint =
        StoryPieces::hint(scene, "Key_indi", "story_hint_arrow", {6.90f, 1.75f, 0}, 0.8f, true);

    engine::Object& girl = StoryPieces::girl(scene, {-11.5f, -4.72f, 0}, 0.85f);

    StoryPieces::Bubble bubble =
        StoryPieces::speechBubble(scene, kit.canvas, {-112, 204}, {800, 260}, 0.65f, 38);
    engine::Object& cont = StoryPieces::continueButton(scene, kit.canvas, story, {215, 190});
    engine::Object& next = StoryPieces::nextButton(scene, kit.canvas, story, kNextScene);

    story.girl = girl;
    story.characterText = bubble.text;
    story.speechPop = bubble.pop;
    story.speechText = {"Hello! I want a room, please.", "Let's pay with the coins.",
                        "Put them on the tray!"};
    story.continueButton = cont;
    story.nextButton = next;
    story.completeSound = engine::AudioClip::named("completeSound");
    story.completePS = StoryPieces::sparkle(scene);
    story.coinArea = tray;
    story.hand = hand;
    story.coin_indi = coinHint;
    story.key_indi = keyHint;
    story.coinIndicator = trayGlow;
    story.keyIndicator = handGlow;
}

}  // namespace

void registerHotelLobbyScene(engine::SceneRegistry& registry) {
    registry.add("4. Hotel Lobby Scene", build);
}

}  // namespace tidy
