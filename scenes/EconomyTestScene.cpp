#include "scenes/EconomyTestScene.h"

#include "economy/CoinCollectionSystem.h"
#include "economy/ItemUnlockingScript.h"
#include "economy/RewardedVideoScript.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Tweens.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Button.h"
#include "engine/media/ui/Image.h"
#include "engine/physics/BoxCollider2D.h"
#include "scenes/ButtonPiece.h"
#include "scenes/CoinCounterPiece.h"
#include "scenes/RewardOfferPiece.h"
#include "scenes/SceneKit.h"
#include "scenes/UnlockPopupPiece.h"
#include "services/MobAdsNetwork.h"
#include "services/ads/DesktopAdsSdk.h"
#include "services/ads/DesktopAdsSetup.h"
#include "services/analytics/JournalingAnalyticsService.h"
#include "services/analytics/MemoryAnalyticsService.h"
#include "shell/EnableDisableItems.h"

namespace tidy {

namespace {

constexpr std::int32_t kEarned = 30;

// A toy that wiggles when tapped, once it is unlocked.
engine::Object& toy(engine::Scene& scene, engine::Object& canvas, std::string name, engine::Vec2 at,
                    const std::string& colour, const std::string& icon) {
    engine::Object& o = ButtonPiece::add(scene, canvas, std::move(name), at,
                                         ButtonPiece::Shape::RoundBig, colour, icon);
    const engine::Handle<engine::Object> self(o);
    o.getComponent<engine::Button>()->onClick.bind([self] {
        if (!self) return;
        self->transform().setLocalScale(1.15f);
        engine::Tweens::scale(*self, 1.0f, 0.3f);
    });
    return o;
}

// Opened by name from the command line, the game skips its usual start and
// with it the advert stand-in and the analytics journal that input scripts
// check. Only then (a bare desktop SDK, no journal) are they set up here;
// a test's own SDK and a normal run are left alone.
void setUpDesktopServicesIfMissing() {
    if (JournalingAnalyticsService::installed()) return;
    if (!std::dynamic_pointer_cast<DesktopAdsSdk>(AdsSdk::current())) return;
    AnalyticsService::install(
        std::make_unique<JournalingAnalyticsService>(std::make_unique<MemoryAnalyticsService>()));
    DesktopAdsSetup::install();
}

void build(engine::Scene& scene) {
    setUpDesktopServicesIfMissing();
    SceneKit::Parts kit = SceneKit::build(scene);
    kit.camera.getComponent<engine::Camera>()->setBackgroundColor(engine::Color::hex(0xFFF1DC));
    // The ad service normally comes from the main menu; a run that starts
    // here needs its own (a second one removes itself).
    if (!MobAdsNetwork::instance) {
        auto& ads = scene.create("MobAdsNetwork").addComponent<MobAdsNetwork>();
        // Started as the main menu starts it, so that the video offer has
        // an advert to show.
        ads.invoke("InitializeAds", 0.0f, [h = ads.handleAs<MobAdsNetwork>()] {
            if (h) h->InitializeAds();
        });
    }

    engine::Object& shop = scene.create("Shop");
    auto& unlocking = shop.addComponent<ItemUnlockingScript>();
    auto& video = shop.addComponent<RewardedVideoScript>();

    // Three coin-locked toys on a shelf, dearer to the right.
    engine::Object& star = toy(scene, kit.canvas, "StarToy", {-300, 60}, "yellow", "ui_icon_star");
    engine::Object& heart = toy(scene, kit.canvas, "HeartToy", {0, 60}, "coral", "ui_icon_heart");
    engine::Object& camera =
        toy(scene, kit.canvas, "CameraToy", {300, 60}, "sky", "ui_icon_camera");
    const engine::Vec2 corner{70, 70};
    UnlockPopupPiece::addLock(scene, unlocking, star, "EconomyTestStarLock",
                              UnlockPopupPiece::kCheapPrice,
                              UnlockPopupPiece::priceText(UnlockPopupPiece::kCheapPrice), corner);
    UnlockPopupPiece::addLock(scene, unlocking, heart, "EconomyTestHeartLock",
                              UnlockPopupPiece::kPrice,
                              UnlockPopupPiece::priceText(UnlockPopupPiece::kPrice), corner);
    UnlockPopupPiece::addLock(scene, unlocking, camera, "EconomyTestCameraLock",
                              UnlockPopupPiece::kDearPrice,
                              UnlockPopupPiece::priceText(UnlockPopupPiece::kDearPrice), corner);

    // A hat box in the world, tapped through its collider.
    engine::Object& box = scene.create("HatBox");
    box.transform().setPosition({-5.2f, -3.0f, 0});
    box.addComponent<engine::SpriteRenderer>("hotel_bag_hatbox");
    box.addComponent<engine::BoxCollider2D>();
    UnlockPopupPiece::addWorldLock(
        scene, unlocking, box, "EconomyTestHatBoxLock", UnlockPopupPiece::kCheapPrice,
        UnlockPopupPiece::priceText(UnlockPopupPiece::kCheapPrice), {0.9f, 0.9f});

    // A toy a watched video unlocks.
    engine::Object& music = toy(scene, kit.canvas, "MusicToy", {0, -200}, "green", "ui_icon_music");
    RewardOfferPiece::addVideoBadge(scene, video, music, "EconomyTestMusicBadge", corner);

    // Stands in for a won minigame: the payout a child earns.
    engine::Object& earn =
        ButtonPiece::add(scene, kit.canvas, "EarnButton", {470, -270}, ButtonPiece::Shape::Pill,
                         "yellow", "ui_icon_coin", "+ " + std::to_string(kEarned));
    kit.hud.buttons.emplace_back(earn);

    CoinCounterPiece::add(scene, kit.canvas);
    const engine::Handle<EnableDisableItems> hud(kit.hud);
    earn.getComponent<engine::Button>()->onClick.bind([hud] {
        CoinCollectionSystem* w = CoinCollectionSystem::instance.get();
        if (!w || !hud) return;
        // As a minigame's payout does: the HUD stays locked until the
        // counter has finished.
        hud->DisableInteractiveItems();
        w->ShowOnDisplay(kEarned, true);
    });

    UnlockPopupPiece::add(scene, kit.canvas, unlocking);
    RewardOfferPiece::add(scene, kit.canvas, video);
}

}  // namespace

void registerEconomyTestScene(engine::SceneRegistry& registry) {
    registry.add("EconomyTestScene", build);
}

}  // namespace tidy
