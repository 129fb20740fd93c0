#include "scenes/HotelLobbyScene.h"

#include "engine/core/SceneRegistry.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/SceneKit.h"
#include "scenes/StoryPieces.h"
#include "shell/SceneTable.h"
#include "story/HotelLobbyScript.h"

namespace tidy {

namespace {

using engine::Vec3;

// Where the girl's right hand hangs once she stands on the rug, and where
// her open palm lies from there.
const Vec3 kHandSpot{-3.80f, -2.78f, 0};
const engine::Vec2 kPalm{0.70f, 0.16f};
// The key's picture is shifted so that the object's centre is its bow: it
// lands with the bow in the girl's hand and the blade pointing out.
constexpr float kKeyArt = 0.85f;
constexpr float kKeyBow = 0.60f * kKeyArt;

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
    engine::Object& trayGlow = StoryPieces::hint(scene, "CoinIndicator", "lobby_tray_halo",
                                                 {4.20f, -0.10f, 0}, 1.0f, false, 1);

    engine::Object& key =
        StoryPieces::draggable(scene, "Keys0", "lobby_key", {6.90f - kKeyBow, 0.08f, 0}, 1.0f,
                               {2.2f * kKeyArt, 1.7f * kKeyArt}, 10);
    key.child(0)->transform().setLocalPosition({kKeyBow, 0, 0});
    key.child(0)->transform().setLocalScale(kKeyArt);
    key.getComponent<engine::BoxCollider2D>()->setOffset({kKeyBow, 0});
    story.keys.push_back(key);

    // The girl's hand, held out palm up once the key is hers to take: its
    // wrist covers the hand hanging at her side, so she seems to lift it.
    engine::Object& hand = scene.create("Hand");
    hand.transform().setPosition(kHandSpot);
    auto& handBox = hand.addComponent<engine::BoxCollider2D>(engine::Vec2{2.0f, 1.3f});
    handBox.setOffset({kPalm.x - 0.15f, kPalm.y});
    engine::Object& palm =
        StoryPieces::sprite(scene, "HandOpen", "lobby_hand_open", {kPalm.x, kPalm.y, 0}, 22, &hand);
    palm.getComponent<engine::SpriteRenderer>()->setEnabled(false);
    engine::Object& handGlow =
        StoryPieces::hint(scene, "KeyIndicator", "lobby_hand_halo",
                          kHandSpot + Vec3{kPalm.x - 0.1f, kPalm.y, 0}, 0.8f, false, 21);

    engine::Object& coinHint =
        StoryPieces::hint(scene, "Coin_indi", "story_hint_arrow", {4.20f, 1.20f, 0}, 0.8f, true);
    // A pointing hand below the key, its fingertip on the key's tag, so it
    // hides neither the key nor the receptionist's face.
    engine::Object& keyHint =
        StoryPieces::hint(scene, "Key_indi", "story_hint_hand", {6.45f, -0.50f, 0}, 0.9f, true, 45);
    keyHint.child(0)->getComponent<engine::SpriteRenderer>()->setPivot(
        {51.0f / 151, 1 - 4.0f / 214});

    engine::Object& girl = StoryPieces::girl(scene, {-11.5f, -4.72f, 0}, 0.85f);
    StoryPieces::storyteller(
        scene, kit.canvas, kit.hud, story, girl, {},
        {"Hello! A room for me, please!", "Here are my coins.", "Put them on the tray!"},
        SceneTable::kHotelRoom);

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
