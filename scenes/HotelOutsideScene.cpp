#include "scenes/HotelOutsideScene.h"

#include "engine/core/SceneRegistry.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/SpriteMask.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "scenes/SceneKit.h"
#include "scenes/StoryPieces.h"
#include "story/HotelExteriorScript.h"

namespace tidy {

namespace {

using engine::Vec3;

constexpr float kCarStartX = 13.5f;
// The car and the trolley share one scale, so that a bag keeps its size as
// it jumps from the boot onto the trolley. At full size the car would park
// against the trolley and the trolley against the door.
constexpr float kCarScale = 0.85f;
// Wheels on the front of the forecourt; the trolley stands further back, by
// the hotel, so the car passes in front of it.
constexpr float kCarY = -0.48f;
const Vec3 kTrolleyAt{3.30f, -0.18f, 0};

struct BagArt {
    const char* art;
    Vec3 inBoot;       // from the car's centre
    Vec3 onTrolley;    // from the trolley's centre
    engine::Vec2 box;  // collider, local units
};

// The colliders are a little larger than the pictures, so that even the
// small hat box is a full finger's width (about 100 px) in the boot.
const BagArt kBags[] = {
    {"hotel_bag_suitcase", {2.45f, 0.62f, 0}, {-1.00f, -0.44f, 0}, {2.6f, 2.9f}},
    {"hotel_bag_duffel", {3.10f, 0.42f, 0}, {0.81f, -0.77f, 0}, {2.9f, 2.5f}},
    {"hotel_bag_hatbox", {3.45f, 0.62f, 0}, {0.81f, 0.07f, 0}, {2.5f, 2.5f}},
};

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& story = scene.create("HotelExteriorScript").addComponent<HotelExteriorScript>();

    StoryPieces::sprite(scene, "Background", "hotel_outside_bg", {0, 0, 0}, -100);
    StoryPieces::sprite(scene, "HotelBuilding", "hotel_building", {5.10f, 2.30f, 0}, -50);

    engine::Object& door =
        StoryPieces::sprite(scene, "HotelCloseDoor", "hotel_door_closed", {6.40f, 1.00f, 0}, -40);
    door.addComponent<engine::BoxCollider2D>(engine::Vec2{2.66f, 4.46f});
    engine::Object& openDoor =
        StoryPieces::sprite(scene, "HotelOpenDoor", "hotel_door_open", {6.40f, 1.00f, 0}, -40);
    openDoor.setActive(false);

    // The door's hint: a warm glow round the arch and a hand that taps it.
    engine::Object& enter = scene.create("EnterIndicator");
    enter.transform().setPosition({6.40f, 1.00f, 0});
    engine::Object& glow =
        StoryPieces::sprite(scene, "Glow", "hotel_door_glow", {0, 0, 0}, -45, &enter);
    glow.addComponent<engine::Animator>().addState("Hint",
                                                   engine::AnimationClip::pulse(0.06f, 1.2f));
    engine::Object& tapHand = scene.create("Hand", &enter);
    tapHand.transform().setLocalPosition({0.55f, -0.9f, 0});
    engine::Object& handPic =
        StoryPieces::sprite(scene, "visual", "story_hint_hand", {0, 0, 0}, 45, &tapHand);
    // The fingertip is what touches the door.
    handPic.getComponent<engine::SpriteRenderer>()->setPivot({51.0f / 151, 1 - 4.0f / 214});
    tapHand.addComponent<engine::Animator>().addState("Hint",
                                                      engine::AnimationClip::bob(0.2f, 1.5f));
    enter.setActive(false);

    engine::Object& trolley = StoryPieces::sprite(scene, "Trolley", "hotel_trolley", kTrolleyAt, 0);
    trolley.transform().setLocalScale(Vec3{kCarScale, kCarScale, 1});

    // The car and what rides in it. Its first two children are its two looks.
    engine::Object& car = scene.create("Car");
    car.transform().setPosition({kCarStartX, kCarY, 0});
    car.transform().setLocalScale(Vec3{kCarScale, kCarScale, 1});
    StoryPieces::sprite(scene, "CarClosed", "hotel_car_closed", {0, 0, 0}, 1, &car);
    StoryPieces::sprite(scene, "CarOpen", "hotel_car_open", {0, 0, 0}, 1, &car).setActive(false);
    const Vec3 wheels[] = {{-2.10f, -1.63f, 0}, {2.20f, -1.63f, 0}};
    for (int i = 0; i < 2; ++i) {
        engine::Object& w = StoryPieces::sprite(scene, "Tyre" + std::to_string(i),
                                                "hotel_car_wheel", wheels[i], 6, &car);
        w.setTag("tyre");
        auto& rb = w.addComponent<engine::Rigidbody2D>(engine::Rigidbody2D::BodyType::Kinematic);
        rb.setGravityScale(0);
    }
    engine::Object& trunkClose = StoryPieces::sprite(scene, "TrunkClose", "hotel_car_trunk_closed",
                                                     {2.98f, -0.10f, 0}, 7, &car);
    engine::Object& trunkOpen =
        StoryPieces::sprite(scene, "TrunkOpen", "hotel_car_trunk_open", {2.50f, 0.89f, 0}, 0, &car);
    trunkOpen.setActive(false);
    engine::Object& mask = scene.create("TrunkMask", &car);
    mask.transform().setLocalPosition({2.99f, -0.79f, 0});
    mask.addComponent<engine::SpriteMask>("hotel_car_trunk_mask");

    for (int i = 0; i < 3; ++i) {
        const BagArt& b = kBags[i];
        engine::Object& bag = StoryPieces::draggable(scene, "Bags" + std::to_string(i), b.art,
                                                     b.inBoot, 0.65f, b.box, 5 - i, &car);
        for (auto* sr : bag.getComponentsInChildren<engine::SpriteRenderer>(true)) {
            sr->setMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
        }
        bag.setActive(false);
        story.bags.push_back(bag);

        // Where it goes: a faint, pulsing bag on the trolley while one is held.
        engine::Object& slot =
            StoryPieces::draggable(scene, "TrolleyBags" + std::to_string(i), b.art, b.onTrolley,
                                   0.65f, b.box, 3 + (i == 2 ? 1 : 0), &trolley);
        slot.getComponentInChildren<engine::SpriteRenderer>(true)->setColor({1, 1, 1, 0.45f});
        slot.getComponent<engine::Animator>()->setEnabled(true);
        slot.setActive(false);
        story.trolleyBags.push_back(slot);
    }

    // The drag hint: a hand gliding to and fro between the boot and the
    // trolley deck.
    engine::Object& bagHint = scene.create("BagIndicator");
    bagHint.transform().setPosition({1.15f, -0.25f, 0});
    engine::Object& bagHand =
        StoryPieces::sprite(scene, "visual", "story_hint_hand", {0, 0, 0}, 45, &bagHint);
    bagHand.transform().setLocalScale(0.8f);
    bagHand.getComponent<engine::SpriteRenderer>()->setPivot({51.0f / 151, 1 - 4.0f / 214});
    engine::AnimationClip glide = engine::AnimationClip::bob(1.3f, 0.6f);
    glide.tracks.front().direction = engine::Vec3{0.974f, -0.226f, 0};
    bagHint.addComponent<engine::Animator>().addState("Hint", glide);
    bagHint.setActive(false);

    engine::Object& girl = StoryPieces::girl(scene, {0, 0, 0}, 0.6f, 2);
    girl.setParent(&car, false);
    girl.transform().setLocalPosition({0.35f, -1.6f, 0});
    girl.transform().setLocalScale(0.0f);
    girl.getComponent<engine::Animator>()->setEnabled(false);

    // The bubble opens at 0.3 here, so it is built twice as large; it holds
    // two lines, its top clear of a banner along the screen's top and its
    // tail clear of the girl's head.
    StoryPieces::storyteller(scene, kit.canvas, kit.hud, story, girl,
                             {.position = {-60, 196},
                              .size = {1700, 480},
                              .openScale = 0.3f,
                              .fontSize = 38,
                              .tailX = -440,
                              .continueAt = {280, 190}},
                             {"Hello! We are at the hotel!", "Can you help me with my bags?",
                              "Put them on the trolley, please."});

    story.car = car;
    story.carEnterTime = 3.0f;
    story.speed = 400.0f;
    story.trunkClose = trunkClose;
    story.trunkOpen = trunkOpen;
    story.trolley = trolley;
    story.hotelCloseDoor = door;
    story.hotelOpenDoor = openDoor;
    story.enterIndicator = enter;
    story.bagIndicator = bagHint;
    story.carEnterSound = engine::AudioClip::named("carEnterSound");
    story.doorOpenSound = engine::AudioClip::named("doorOpenSound");
    story.doorCloseSound = engine::AudioClip::named("doorCloseSound");
    story.trunkOpenSound = engine::AudioClip::named("trunkOpenSound");
    story.trunkCloseSound = engine::AudioClip::named("trunkCloseSound");
    story.hotelDoorOpenSound = engine::AudioClip::named("hotelDoorOpenSound");
}

}  // namespace

void registerHotelOutsideScene(engine::SceneRegistry& registry) {
    registry.add("3. Hotel Outside Scene", build);
}

}  // namespace tidy
