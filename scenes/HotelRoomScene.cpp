#include "scenes/HotelRoomScene.h"

#include <string>

#include "engine/core/SceneRegistry.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "scenes/SceneKit.h"
#include "scenes/StoryPieces.h"
#include "shell/SceneTable.h"
#include "story/HotelRoomCleaningScript.h"
#include "story/PlaySoundScript.h"

namespace tidy {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The room is drawn at 0.75 of the world scale (a smaller picture to keep
// in memory) and shown 4/3 as large: 54.6 units, three screens.
constexpr float kBackgroundScale = 4.0f / 3.0f;

Object& mess(engine::Scene& scene, std::string name, const std::string& art, Vec3 at, Vec2 box,
             const char* tag, float rotation = 0, int order = 3) {
    Object& o = StoryPieces::sprite(scene, std::move(name), art, at, order);
    o.transform().setRotation(rotation);
    auto& c = o.addComponent<engine::BoxCollider2D>(box);
    c.setTrigger(true);
    o.setTag(tag);
    return o;
}

// An arrow bobbing at `at`, pointing down (or up, under a cobweb).
Object& marker(engine::Scene& scene, std::string name, Vec3 at, bool up = false) {
    Object& o = StoryPieces::hint(scene, std::move(name), "story_hint_arrow", at, 0.7f, true);
    if (up) o.transform().setRotation(180);
    return o;
}

// A tool's working end: the part that must touch the mess, looping its
// scrubbing sound while it moves over one.
Object& workingEnd(engine::Scene& scene, Object& tool, Vec2 at, Vec2 box, const char* tag,
                   const char* loop) {
    Object& end = scene.create(tool.name() + "End", &tool);
    end.transform().setLocalPosition({at.x, at.y, 0});
    end.addComponent<engine::BoxCollider2D>(box).setTrigger(true);
    auto& sound = end.addComponent<PlaySoundScript>();
    sound.tagName = tag;
    sound.soundToPlay = engine::AudioClip::named(loop);
    return end;
}

Object& tool(engine::Scene& scene, const char* name, const std::string& art, Vec3 at, Vec2 box) {
    Object& t = StoryPieces::draggable(scene, name, art, at, 1.0f, box, 30);
    t.addComponent<engine::Rigidbody2D>(engine::Rigidbody2D::BodyType::Kinematic);
    return t;
}

struct Thing {
    const char* art;
    Vec3 rest;
    float tilt;
    Vec3 spot;
    Vec2 box;
};

// The things to put away, in the order they are handed out: three by the
// door, six at the bed, three by the window.
const Thing kThings[] = {
    {"room_item_hat", {-25.6f, -3.7f, 0}, 14, {-20.4f, 1.05f, 0}, {2.0f, 1.3f}},
    {"room_item_book", {-16.3f, -4.3f, 0}, -22, {-10.95f, 1.75f, 0}, {1.3f, 1.7f}},
    {"room_item_ball", {-20.6f, -4.5f, 0}, 0, {-15.4f, -0.45f, 0}, {1.4f, 1.4f}},
    {"room_item_pillow", {-6.8f, -2.7f, 0}, -10, {-1.8f, -1.35f, 0}, {2.8f, 1.5f}},
    {"counter_good_teddy", {7.9f, -2.6f, 0}, 18, {1.9f, -1.25f, 0}, {1.5f, 1.8f}},
    {"room_item_clock", {-2.6f, -4.6f, 0}, -20, {-5.0f, 0.45f, 0}, {1.5f, 1.6f}},
    {"room_item_frame", {-8.0f, -4.4f, 0}, -14, {-2.4f, 2.5f, 0}, {1.8f, 1.5f}},
    {"room_item_slippers", {-5.2f, -3.3f, 0}, 8, {0.0f, -4.6f, 0}, {2.2f, 1.1f}},
    {"room_item_vase", {2.8f, -4.4f, 0}, 16, {5.0f, 0.6f, 0}, {1.1f, 1.9f}},
    {"room_item_towel", {19.2f, -0.8f, 0}, -12, {11.9f, 0.85f, 0}, {1.9f, 1.8f}},
    {"room_item_plant", {22.9f, -4.5f, 0}, 24, {15.4f, 1.6f, 0}, {1.6f, 2.0f}},
    {"room_item_cup", {13.4f, -2.8f, 0}, 12, {20.4f, -0.4f, 0}, {1.6f, 1.3f}},
};

void build(engine::Scene& scene) {
    SceneKit::Parts kit = SceneKit::build(scene);
    auto& story = scene.create("HotelRoomCleaningScript").addComponent<HotelRoomCleaningScript>();

    Object& bg = StoryPieces::sprite(scene, "Background", "room_bg", {0, 0, 0}, -100);
    bg.transform().setLocalScale(Vec3{kBackgroundScale, kBackgroundScale, 1});
    story.bgTransform = bg;

    // Puddles in mopping order: by the door, mid-room, by the window.
    const Vec3 puddleAt[] = {{-22.6f, -4.1f, 0}, {5.4f, -4.4f, 0}, {14.6f, -4.3f, 0}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        story.puddles.push_back(
            mess(scene, "Puddle" + n, "room_puddle", puddleAt[i], {2.7f, 1.0f}, "puddle"));
        story.puddleIndicators.push_back(
            marker(scene, "PuddleIndicator" + n, puddleAt[i] + Vec3{0, 1.5f, 0}));
    }
    // Cobwebs in brushing order: over the shelf, by the round window, and
    // two either side of the big window.
    const Vec3 webAt[] = {{-13.4f, 4.1f, 0}, {-5.4f, 4.1f, 0}, {11.2f, 4.1f, 0}, {23.0f, 4.1f, 0}};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        story.webs.push_back(
            mess(scene, "Web" + n, "room_cobweb", webAt[i], {1.9f, 1.7f}, "web", i % 2 ? 0 : 0, 6));
        story.webIndicators.push_back(
            marker(scene, "WebIndicator" + n, webAt[i] + Vec3{0.3f, -1.9f, 0}, true));
    }
    const Vec3 dirtAt[] = {{13.0f, -0.9f, 0}, {21.6f, -2.8f, 0}, {22.9f, 1.6f, 0}};
    const float dirtTilt[] = {10, -20, 35};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        story.dirts.push_back(
            mess(scene, "Dirt" + n, "room_stain", dirtAt[i], {1.5f, 1.1f}, "dirt", dirtTilt[i]));
        story.dirtIndicators.push_back(
            marker(scene, "DirtIndicator" + n, dirtAt[i] + Vec3{0, 1.4f, 0}));
    }

    // The can by the towel rail: its first child is the open mouth that
    // takes the garbage.
    Object& can = StoryPieces::sprite(scene, "TrashCan", "room_trashcan", {10.8f, -3.2f, 0}, 4);
    Object& mouth = scene.create("Mouth", &can);
    mouth.transform().setLocalPosition({0, 0.9f, 0});
    mouth.addComponent<engine::BoxCollider2D>(Vec2{1.6f, 0.6f});
    story.trashObject = can;
    story.trashIndicator = StoryPieces::hint(scene, "TrashIndicator", "story_hint_ring",
                                             {10.8f, -2.8f, 0}, 1.2f, false, 2);
    struct Piece {
        const char* art;
        Vec3 at;
        Vec2 box;
    };
    const Piece garbage[] = {{"room_trash_banana", {16.8f, -4.6f, 0}, {1.7f, 1.3f}},
                             {"room_trash_paper", {19.4f, -4.0f, 0}, {1.4f, 1.3f}},
                             {"room_trash_tin", {24.6f, -2.8f, 0}, {1.2f, 1.6f}},
                             {"room_trash_core", {26.0f, -4.5f, 0}, {1.1f, 1.6f}}};
    for (int i = 0; i < 4; ++i) {
        story.arrayOfGarbage.push_back(StoryPieces::draggable(scene, "Garbage" + std::to_string(i),
                                                              garbage[i].art, garbage[i].at, 1.0f,
                                                              garbage[i].box, 12));
    }

    // The bed: frame, two hearts that show once the quilt is mended, and the
    // torn seams on the quilt, each with its thread growing along it.
    Object& bed = scene.create("Bed");
    bed.transform().setPosition({0, -2.2f, 0});
    StoryPieces::sprite(scene, "BedFrame", "room_bed", {0, 0, 0}, 1, &bed);
    for (int i = 0; i < 2; ++i) {
        Object& heart = StoryPieces::sprite(scene, "Heart" + std::to_string(i), "room_quilt_heart",
                                            {i ? 1.15f : -1.05f, -0.2f, 0}, 3, &bed);
        heart.setActive(false);
    }
    const Vec3 tearAt[] = {{-2.1f, -0.8f, 0}, {0.1f, -1.25f, 0}, {2.2f, -0.7f, 0}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        Object& tear = StoryPieces::sprite(scene, "Tear" + n, "room_tear", tearAt[i], 3, &bed);
        Object& seam = scene.create("Thread" + n, &tear);
        seam.transform().setLocalPosition({-0.8f, 0, 0});
        auto& sr = seam.addComponent<engine::SpriteRenderer>("room_stitch");
        sr.setDrawMode(engine::DrawMode::Tiled);
        sr.setPivot({0, 0.5f});
        sr.setSize({0.57f, 0.24f});
        sr.setSortingOrder(4);
        seam.addComponent<engine::BoxCollider2D>(Vec2{1.8f, 0.7f}).setOffset({0.8f, 0});
        seam.getComponent<engine::BoxCollider2D>()->setTrigger(true);
        seam.setTag("seam");
        story.thread.push_back(seam);
        story.threadIndicators.push_back(
            marker(scene, "ThreadIndicator" + n, Vec3{0, -2.2f, 0} + tearAt[i] + Vec3{0, 1.3f, 0}));
    }
    story.threadCloseSprite = "room_tear_mended";
    story.bed = bed;

    // The tools wait out of sight until their turn, then slide in.
    Object& mop = tool(scene, "mop", "room_mop", {-31, -1.6f, 0}, {1.6f, 4.0f});
    story.mopCollider = workingEnd(scene, mop, {0, -1.6f}, {1.4f, 0.9f}, "puddle", "mopLoop");
    Object& brush = tool(scene, "brush", "room_brush", {-31, 1.0f, 0}, {1.5f, 4.0f});
    story.brushCollider = workingEnd(scene, brush, {0, 1.5f}, {1.4f, 1.1f}, "web", "brushLoop");
    Object& sponge = tool(scene, "sponge", "room_sponge", {32, -0.6f, 0}, {1.9f, 1.4f});
    {
        auto& sound = sponge.addComponent<PlaySoundScript>();
        sound.tagName = "dirt";
        sound.soundToPlay = engine::AudioClip::named("spongeLoop");
    }
    // Drawn small and shown at 2.5, the size the needle is held at, so that
    // it never grows under the finger onto a seam.
    Object& needle = tool(scene, "needle", "room_needle", {-31, 1.2f, 0}, {0.9f, 0.6f});
    needle.transform().setLocalScale(Vec3{2.5f, 2.5f, 1});
    needle.child(0)->transform().setLocalScale(0.4f);
    workingEnd(scene, needle, {0, 0}, {0.8f, 0.5f}, "seam", "needleLoop");
    story.mop = mop;
    story.brush = brush;
    story.sponge = sponge;
    story.needle = needle;

    for (const Thing& t : kThings) {
        const std::string n = std::to_string(story.objectsToPlace.size());
        Object& o = StoryPieces::draggable(scene, "Object" + n, t.art, t.rest, 1.0f, t.box, 12);
        o.transform().setRotation(t.tilt);
        story.objectsToPlace.push_back(o);
        // The spot shows the thing in place once it is put there; while it
        // is held a glow pulses where it goes.
        Object& spot = StoryPieces::sprite(scene, "Spot" + n, t.art, t.spot, 11);
        spot.getComponent<engine::SpriteRenderer>()->setColor({1, 1, 1, 0});
        spot.addComponent<engine::BoxCollider2D>(Vec2{t.box.x * 0.8f, t.box.y * 0.8f});
        Object& glow =
            StoryPieces::sprite(scene, "visual", "story_target_glow", {0, 0, 0}, 10, &spot);
        glow.transform().setLocalScale(0.9f);
        glow.setActive(false);
        auto& anim = spot.addComponent<engine::Animator>();
        anim.addState("Hint", engine::AnimationClip::pulse(0.12f, 1.4f));
        anim.setEnabled(false);
        spot.setActive(false);
        story.areaToPlaceObjects.push_back(spot);
    }

    Object& dust = scene.create("Dust");
    const Vec3 dustAt[] = {
        {-26.2f, -4.7f, 0}, {-9.8f, -4.8f, 0}, {8.6f, -4.9f, 0}, {21.0f, -4.8f, 0}};
    int d = 0;
    for (const Vec3& at : dustAt) {
        StoryPieces::sprite(scene, "Dust" + std::to_string(d++), "room_dust", at, 5, &dust);
    }
    story.dust = dust;

    Object& girl = StoryPieces::girl(scene, {-25.0f, -4.5f, 0}, 0.85f);
    StoryPieces::Speech speech;
    speech.position = {-20, 180};
    speech.tailRight = true;
    speech.tailX = 330;
    speech.continueAt = {-400, 180};
    StoryPieces::storyteller(
        scene, kit.canvas, kit.hud, story, girl, speech,
        {"Oh no, what a messy room!", "Can you help me clean it?", "Let's make it shine!"},
        SceneTable::kMallShopping);
    story.endSound = engine::AudioClip::named("endSound");
    story.endPS = StoryPieces::confetti(scene, {18.2f, -5.6f, 0});
    story.trashSound = engine::AudioClip::named("trashSound");
    story.cleaningTaskSound = engine::AudioClip::named("cleaningTaskSound");
}

}  // namespace

void registerHotelRoomScene(engine::SceneRegistry& registry) {
    registry.add("5. Hotel Room Scene", build);
}

}  // namespace tidy
