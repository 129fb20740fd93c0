// The shop's own steps on a small shop built here: the opening pans, the
// cart's travel and its arrows, the camera following the cart, picking the
// good drawn in front, and the counter.
#include <algorithm>
#include <string>

#include "engine/media/render/Textures.h"
#include "engine/media/ui/Canvas.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/media/ui/UIRect.h"
#include "engine/physics/BoxCollider2D.h"
#include "presentation/SortOrderScript.h"
#include "shell/EnableDisableItems.h"
#include "shell/SoundManager.h"
#include "story/ShoppingScript.h"
#include "tests/support/GameTestBase.h"

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using tidy::ShoppingScript;

// A shop made in code from a small set of objects. Three goods are wanted and four are laid out,
// so one is left over at the end. Distances and speeds are simple enough to work out the tests'
// times by hand.
struct Shop : GameTestBase {
    ShoppingScript* shop = nullptr;

    // Textures go in before the load, since the scene's renderers ask for them by name, and `lay`
    // runs when the scene is loaded. The script sits on the camera's object, which is how it is
    // found again.
    void SetUp() override {
        installServices();
        addPlayModules();
        // A shop 40 units wide (4000 px at 100 px a unit), centred at 0.
        engine::Textures::addImage(
            "shop_bg_test", engine::RgbImage{4000, 4, std::vector<std::uint8_t>(48000, 200)});
        // 100 x 100 px at 3 bytes a pixel gives the 30000 bytes. At 100 px a unit the picture is
        // one unit square, the same as a good's collider.
        engine::Textures::addImage(
            "good_test", engine::RgbImage{100, 100, std::vector<std::uint8_t>(30000, 90)});
        engine.registry().add("Shop", [this](engine::Scene& s) { lay(s); });
        engine.loadSceneNow("Shop");
        engine.step(kFrame);
        shop = engine::Camera::main()->object().getComponent<ShoppingScript>();
    }
    void TearDown() override { uninstallAll(); }

    Object& good(engine::Scene& s, const std::string& name, Vec3 at, int order) {
        Object& g = s.create(name);
        g.transform().setPosition(at);
        g.addComponent<engine::SpriteRenderer>("good_test").setSortingOrder(order);
        g.addComponent<engine::BoxCollider2D>(Vec2{1, 1});
        g.addComponent<tidy::SortOrderScript>();
        return g;
    }

    void lay(engine::Scene& s) {
        Object& cam = s.create("Main Camera");
        cam.setTag(engine::Camera::kMainTag);
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<engine::Camera>().setOrthographicSize(5.12f);
        cam.addComponent<tidy::EnableDisableItems>();
        auto& c = cam.addComponent<ShoppingScript>();
        s.create("GameManager").addComponent<tidy::GameManager>();
        s.create(tidy::SoundManager::kObjectName).addComponent<tidy::SoundManager>();
        Object& canvas = s.create("Canvas");
        canvas.addComponent<engine::Canvas>();

        Object& girl = s.create("Girl");
        girl.transform().setPosition({-16, -3, 0});
        girl.addComponent<engine::SpriteRenderer>("good_test");
        c.girl = girl;

        Object& bg = s.create("Background");
        bg.addComponent<engine::SpriteRenderer>("shop_bg_test").setSortingOrder(-100);
        c.bgTransform = bg;

        Object& cart = s.create("Cart");
        // Ten units beyond the shop's left edge at -20, so the cart starts out of sight and has to
        // roll in.
        cart.transform().setPosition({-30, -3, 0});
        Object& basket = s.create("Basket", &cart);
        basket.addComponent<engine::BoxCollider2D>(Vec2{2, 1.5f});
        Object& back = s.create("CartBack", &cart);
        back.addComponent<engine::SpriteRenderer>().setSortingOrder(5);
        c.cart = cart;
        c.cartBack = back;
        c.cartSpeed = 4;
        // Wider than the camera's range of about 10.9 either side but inside the shop's 20, so
        // near both ends the cart goes on after the camera has stopped.
        c.minX = -16;
        c.maxX = 16;

        Object& counter = s.create("NumberText", &canvas);
        counter.addComponent<engine::Text>("", 40);
        counter.setActive(false);
        c.numberText = counter;
        auto arrow = [&](const char* name) -> Object& {
            Object& a = s.create(name, &canvas);
            a.addComponent<engine::UIRect>(Vec2{120, 120});
            a.addComponent<engine::Image>();
            a.setActive(false);
            return a;
        };
        c.leftButton = arrow(ShoppingScript::kLeftArrowName);
        c.rightButton = arrow("RightArrowImage");
        c.numberOfItemsToPut = 3;

        // Two goods overlapping at x = -12: the juice is drawn in front.
        c.allItems.emplace_back(good(s, "Milk", {-12.2f, 1, 0}, 3));
        c.allItems.emplace_back(good(s, "Juice", {-11.8f, 1, 0}, 7));
        c.allItems.emplace_back(good(s, "Bread", {-9, 1, 0}, 2));
        c.allItems.emplace_back(good(s, "Apple", {-7, 1, 0}, 2));
    }

    // The opening's pans and the cart's roll-in, then the task.
    void openShop() {
        // The girl's walk, the pan out, the pan back and the roll-in, which takes as long as a
        // pan, with half a second to spare. The popup is then declined, which is what lets the
        // task begin.
        stepFor(walk() + 3 * pan() + 0.5);
        shop->DonotShowPopUp();
        stepFor(1);
        ASSERT_TRUE(shop->gameStart);
    }
    static double walk() { return tidy::GameManager::gameSpeed + ShoppingScript::kGirlWalkTime; }
    static double pan() { return tidy::GameManager::gameSpeed + ShoppingScript::kPanTime; }
    float cameraX() { return shop->transform().position().x; }
    float cartX() { return shop->cart->transform().position().x; }
    engine::Color tintOf(const engine::Handle<Object>& arrow) {
        return arrow->getComponent<engine::Image>()->color();
    }
    // Calls the script's handler directly, with no touch on the screen. The arrow stays held until
    // ArrowButtonReleased is called or the cart reaches a limit.
    void hold(const engine::Handle<Object>& arrow) { shop->ArrowButtonPressed(*arrow); }
};

// The number wanted may be a float: 3.0 must print as 3 and 2.5 as 2.5, with no padding zeros.
TEST(ShopCounter, ShowsGoodsInAndWantedInShortestForm) {
    EXPECT_EQ(ShoppingScript::counterText(1, 3), "1 / 3");
    EXPECT_EQ(ShoppingScript::counterText(2, 3), "2 / 3");
    EXPECT_EQ(ShoppingScript::counterText(3, 3.0f), "3 / 3");
    EXPECT_EQ(ShoppingScript::counterText(1, 2.5f), "1 / 2.5");
}

TEST_F(Shop, TheCameraPansTheShelvesAndBackAndTheCartRollsToIt) {
    // 40 units of shop, 18.2 visible: the camera travels between -10.9 and 10.9.
    EXPECT_NEAR(shop->minimum_CameraX, -20 + 5.12f * 1280 / 720, 1e-3);
    EXPECT_NEAR(shop->maximum_CameraX, 20 - 5.12f * 1280 / 720, 1e-3);
    EXPECT_NEAR(cameraX(), shop->minimum_CameraX, 1e-4);
    EXPECT_TRUE(shop->stop);
    stepFor(walk());
    EXPECT_NEAR(shop->girl->transform().position().x, ShoppingScript::kGirlStop, 1e-3);
    // Out to the shop's right edge and back within two pans.
    float furthest = cameraX();
    // Stepped frame by frame because the peak comes inside the two pans and is gone by their end.
    // The loop stops 0.05 s early, and the 0.1 s below carries time just past the end, into the
    // roll-in.
    for (double t = 0; t < 2 * pan() - 0.05; t += kFrame) {
        engine.step(kFrame);
        furthest = std::max(furthest, cameraX());
    }
    EXPECT_NEAR(furthest, shop->maximum_CameraX, 1e-3);
    stepFor(0.1);
    EXPECT_NEAR(cameraX(), shop->minimum_CameraX, 1e-3);
    EXPECT_TRUE(shop->moveWheel) << "the cart rolls in";
    stepFor(pan());
    EXPECT_NEAR(cartX(), shop->minimum_CameraX, 1e-3);
    EXPECT_FALSE(shop->moveWheel);

    shop->DonotShowPopUp();
    stepFor(1);
    EXPECT_TRUE(shop->gameStart);
    EXPECT_FALSE(shop->stop);
    EXPECT_TRUE(shop->numberText->activeSelf());
    EXPECT_TRUE(shop->leftButton->activeSelf());
    EXPECT_NEAR(shop->girl->getComponent<engine::SpriteRenderer>()->color().a, 0, 1e-3)
        << "the girl fades while the child shops";
}

// From -10.9 to -16 is 5.1 units, about 1.3 s at 4 units a second, so two seconds reach the limit
// with time over. There the script lets go of the arrow itself and greys it, and a second press
// must do nothing until the cart has moved right.
TEST_F(Shop, TheCartStopsAtItsLeftLimitWithTheLeftArrowGreyedUntilItMovesRight) {
    openShop();
    hold(shop->leftButton);
    EXPECT_TRUE(shop->buttonDown);
    EXPECT_FLOAT_EQ(shop->leftButton->transform().localScale().x, 0.95f);
    stepFor(2);
    EXPECT_FLOAT_EQ(cartX(), shop->minX) << "-10.9 to -16 at 4 a second";
    EXPECT_FALSE(shop->buttonDown) << "released by itself at the limit";
    EXPECT_FALSE(shop->leftButtonActive);
    EXPECT_EQ(tintOf(shop->leftButton), engine::Color(0.8f, 0.8f, 0.8f, 0.5f));
    EXPECT_EQ(tintOf(shop->rightButton), engine::Color::white());
    EXPECT_GE(cameraX(), shop->minimum_CameraX) << "never past the shop's edge";

    hold(shop->leftButton);
    stepFor(0.5);
    EXPECT_FALSE(shop->buttonDown);
    EXPECT_FLOAT_EQ(cartX(), shop->minX);

    hold(shop->rightButton);
    stepFor(0.5);
    shop->ArrowButtonReleased();
    // Half a second at 4 units a second is 2 units; the 0.1 allows for a frame more or less.
    EXPECT_NEAR(cartX(), shop->minX + 2, 0.1);
    EXPECT_TRUE(shop->leftButtonActive);
    EXPECT_EQ(tintOf(shop->leftButton), engine::Color::white());
}

TEST_F(Shop, TheCameraFollowsOnlyACartAheadOfItAndStopsAtTheEdge) {
    openShop();
    const float start = cameraX();
    hold(shop->rightButton);
    stepFor(0.5);  // the cart starts at the camera's centre, so it leads at once
    EXPECT_NEAR(cameraX(), cartX(), 1e-4);
    shop->ArrowButtonReleased();
    const float parked = cameraX();
    hold(shop->leftButton);
    // This takes the cart 0.8 units back, from about -8.9 to -9.7. That is still right of the
    // camera's limit at -10.9, so the camera is free to follow.
    stepFor(0.2);  // backing up: the cart is behind the centre... then ahead again
    shop->ArrowButtonReleased();
    EXPECT_NEAR(cameraX(), cartX(), 1e-4) << "moving left, a cart left of centre leads";
    EXPECT_GT(parked, start);

    hold(shop->rightButton);
    // The 26 or so units to maxX need about 6.5 s, so twelve are ample. The cart ends at 16 while
    // the camera is held at about 10.9.
    stepFor(12);
    EXPECT_FLOAT_EQ(cartX(), shop->maxX);
    EXPECT_NEAR(cameraX(), shop->maximum_CameraX, 1e-4) << "held at the shop's right edge";
}

TEST_F(Shop, OverlappingGoodsGiveTheFrontOneAndTheCounterCountsToTheEnd) {
    openShop();
    // Milk's box spans -12.7 to -11.7 and Juice's -12.3 to -11.3, so -12 lies in both, and sorting
    // order 7 beats 3.
    const Vec3 overlap{-12, 1, 0};
    press(engine::Camera::main()->worldToScreen(overlap));
    ASSERT_TRUE(shop->selectedItem);
    EXPECT_EQ(shop->selectedItem->name(), "Juice");
    EXPECT_EQ(layerOf(*shop->selectedItem), "Drag_Layer");
    // Dropped on the cart with the finger still down.
    slide(engine::Camera::main()->worldToScreen(shop->cart->transform().position()));
    EXPECT_FALSE(shop->selectedItem);
    EXPECT_FALSE(shop->gameStart);
    hold(shop->rightButton);
    EXPECT_FALSE(shop->buttonDown) << "an arrow press while a good flies in is ignored";
    stepFor(1.2);
    release();
    EXPECT_EQ(shop->numberText->getComponent<engine::Text>()->text(), "1 / 3");
    EXPECT_TRUE(shop->gameStart);
    const int first = shop->highestSortingOrder;

    for (const char* name : {"Milk", "Bread"}) {
        Object& g = *engine.scene().find(name);
        // Milk's centre at -12.2 was covered by Juice's box until Juice went into the cart; now a
        // press there gives Milk.
        press(engine::Camera::main()->worldToScreen(g.transform().position()));
        ASSERT_TRUE(shop->selectedItem) << name;
        slide(engine::Camera::main()->worldToScreen(shop->cart->transform().position()));
        release();
        stepFor(1.2);
    }
    EXPECT_EQ(shop->numberText->getComponent<engine::Text>()->text(), "3 / 3");
    EXPECT_EQ(shop->highestSortingOrder, first + 2) << "each new good in front";
    EXPECT_FALSE(shop->leftButton->activeSelf());
    EXPECT_TRUE(engine.scene().find("Apple")) << "what is left stays on the shelf";
    stepFor(1.1);
    EXPECT_FALSE(shop->numberText->activeSelf());
}

// Going 1.5 units down puts the bread's box between y -1 and 0, while the basket's top is at -3 +
// 0.75 = -2.25, so it is let go well clear of the cart. Its return has to be exact, and no extra
// time is stepped for it.
TEST_F(Shop, AGoodLetGoShortOfTheCartGoesBackToItsShelf) {
    openShop();
    Object& bread = *engine.scene().find("Bread");
    const Vec3 home = bread.transform().position();
    press(engine::Camera::main()->worldToScreen(home));
    slide(engine::Camera::main()->worldToScreen(home + Vec3{0, -1.5f, 0}));
    release();
    EXPECT_EQ(bread.transform().position(), home);
    EXPECT_EQ(layerOf(bread), "Default_Layer");
    EXPECT_FALSE(shop->stop);
}

}  // namespace
