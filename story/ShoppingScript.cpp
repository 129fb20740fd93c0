/*
 * Runs the shopping scene as a chain of routines and per-frame steps. start measures the camera's
 * limits and launches Opening, whose end hands over to the base class's speech bubble; startTask
 * then opens the two gates, gameStart for the arrows and stop for picking. While an arrow is down,
 * everyFrame moves the cart, then the camera, then refreshes the arrows. A good dropped on the
 * cart closes the arrow gate and passes to PutInCart, which either opens both gates again or, at
 * the wanted count, starts the ending.
 */
#include "story/ShoppingScript.h"

#include "engine/media/audio/AudioClipField.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/Tweens.h"
#include "engine/media/render/Animator.h"
#include "engine/media/render/Camera.h"
#include "engine/media/render/Display.h"
#include "engine/media/render/MediaTweens.h"
#include "engine/media/render/SpriteRenderer.h"
#include "engine/media/ui/Image.h"
#include "engine/media/ui/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody2D.h"
#include "presentation/SortOrderScript.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"

namespace tidy {

namespace {

const engine::Color kLit = engine::Color::white();
const engine::Color kGreyed{0.8f, 0.8f, 0.8f, 0.5f};
constexpr float kPickRadius = 0.1f;
constexpr float kLiftAbove = 3.0f;

// Only x changes. The depth is written as -10 every time, so that the camera stays in front of the
// pictures, which are placed at z 0.
void setCameraX(engine::Transform& camera, float x) {
    const engine::Vec3 p = camera.position();
    camera.setPosition({x, p.y, -10});
}

}  // namespace

std::string ShoppingScript::counterText(std::int32_t counter, float wanted) {
    std::ostringstream out;
    out << counter << " / " << wanted;  // 3 reads "3", 2.5 reads "2.5"
    return out.str();
}

// Opening -------------------------------------------------------------------

void ShoppingScript::SetCameraRelatedSettings() {
    engine::Camera* camera = engine::Camera::main();
    engine::Object* bg = bgTransform.get();
    // Without a camera or a backdrop both limits keep the values they had, 0 by default.
    if (!camera || !bg) return;
    const engine::Vec2 screen = engine::Display::logicalSize();
    // Half the width of the view in world units: with an orthographic size of 5 on a 1920 by 1080
    // screen it is 5 * 1920 / 1080, about 8.9. Pulling each limit in by this much keeps the view's
    // edges on the backdrop. A backdrop 40 wide centred on 0 gives limits of about -11.1 and 11.1.
    // It has to be at least as wide as the view, since followCart hands both limits to std::clamp,
    // which needs them in order.
    const float half = camera->orthographicSize() * screen.x / screen.y;
    auto* sprite = bg->getComponent<engine::SpriteRenderer>();
    const auto box = sprite ? sprite->bounds() : std::nullopt;
    const float width = box ? box->size().x : 0;
    const float x = bg->transform().position().x;
    minimum_CameraX = x - width * 0.5f + half;
    maximum_CameraX = x + width * 0.5f - half;
}

void ShoppingScript::start() {
    stop = true;
    // Has to come before setCameraX below, which starts the view at the left limit worked out
    // here.
    SetCameraRelatedSettings();
    gameStart = false;
    counter = 0;
    setCameraX(transform(), minimum_CameraX);
    if (engine::Object* back = cartBack.get()) {
        if (auto* sprite = back->getComponent<engine::SpriteRenderer>()) {
            // The back of the cart sets the base order. tryPlace adds one for each good, so goods
            // are drawn in front of it.
            highestSortingOrder = sprite->sortingOrder();
        }
    }
    leftButtonActive = rightButtonActive = false;
    lockHud();
    startRoutine("Opening", Opening());
}

engine::Routine ShoppingScript::Opening() {
    // One length serves both camera pans and the cart's roll, each taking gameSpeed + 4.5 seconds.
    const float pan = GameManager::gameSpeed + kPanTime;
    if (engine::Object* g = girl.get()) {
        if (auto* anim = g->getComponent<engine::Animator>()) anim->play("WalkAnimation");
        const engine::Vec3 p = g->transform().position();
        co_await engine::Tweens::move(*g, {kGirlStop, p.y, 0},
                                      GameManager::gameSpeed + kGirlWalkTime)
            .setEase(engine::Ease::Linear);
        // The handle is read again because the girl may have been destroyed during the walk. The
        // same care is needed after each wait in these routines.
        if (engine::Object* again = girl.get()) {
            if (auto* anim = again->getComponent<engine::Animator>()) anim->play("IdleAnimation");
        }
    }
    const float y = transform().position().y;
    co_await engine::Tweens::move(object(), {maximum_CameraX, y, -10}, pan);
    co_await engine::Tweens::move(object(), {minimum_CameraX, y, -10}, pan);
    if (engine::Object* c = cart.get()) {
        // The flag alone makes everyFrame turn the wheels at wheelSpeed while the tween carries
        // the cart. direction is still 0 here, so followCart leaves the camera alone as long as
        // the cart is left of it.
        moveWheel = true;
        const engine::Vec3 p = c->transform().position();
        co_await engine::Tweens::move(*c, {transform().position().x, p.y, 0}, pan);
    }
    // Clearing the flag would not be enough: a wheel with a body keeps its last angular velocity
    // until it is set to 0.
    setWheels(false);
    ShowPopUp();
}

// Reached from CloseBubble once the bubble has gone. The girl's fade is not waited for, so the
// task is open while she is still vanishing.
void ShoppingScript::startTask() {
    if (engine::Object* g = girl.get()) {
        for (auto* sprite : g->getComponentsInChildren<engine::SpriteRenderer>()) {
            engine::MediaTweens::fade(*sprite, 0, GameManager::gameSpeed);
        }
    }
    unlockHud();
    show(numberText, true);
    show(leftButton, true);
    show(rightButton, true);
    leftButtonActive = rightButtonActive = true;
    // moveCart steps from cartPosition, not from the cart itself, so it must be seeded with the
    // place where the opening left the cart, or the first step would make it jump.
    if (engine::Object* c = cart.get()) cartPosition = c->transform().position();
    gameStart = true;
    stop = false;
}

// The arrows ----------------------------------------------------------------

void ShoppingScript::ArrowButtonPressed(engine::Object& arrowButton) {
    if (!gameStart) return;
    tempButton = arrowButton;
    // The side is told by the object's name alone. The left arrow must be called "LeftArrowImage";
    // any other name counts as the right one.
    const bool left = arrowButton.name() == kLeftArrowName;
    direction = left ? 1 : 0;
    // direction is already set here, even for an inactive arrow. updateArrows then judges the
    // limit on the side that was pressed.
    if (left ? !leftButtonActive : !rightButtonActive) return;
    playButtonClick();
    arrowButton.transform().setLocalScale(engine::Vec3{0.95f, 0.95f, 1});
    if (engine::Object* c = cart.get()) {
        // Mirrors the cart so that it faces the way it rolls; scale x is 1 to the left and -1 to
        // the right.
        c->transform().setLocalScale(engine::Vec3{left ? 1.0f : -1.0f, 1, 1});
    }
    // Replaces the value the scene gave the field, which therefore counts only for the roll in the
    // opening and until the first press.
    wheelSpeed = left ? 360.0f : -360.0f;
    buttonDown = true;
    moveWheel = true;
}

void ShoppingScript::LeftArrowPressed() {
    if (engine::Object* arrow = leftButton.get()) ArrowButtonPressed(*arrow);
}

void ShoppingScript::RightArrowPressed() {
    if (engine::Object* arrow = rightButton.get()) ArrowButtonPressed(*arrow);
}

void ShoppingScript::ArrowButtonReleased() {
    // With no arrow held this does nothing. That matters because updateArrows calls it on every
    // frame that the cart stands at a limit.
    if (!gameStart || !tempButton) return;
    buttonDown = false;
    tempButton->transform().setLocalScale(engine::Vec3{1, 1, 1});
    tempButton.reset();
    stopLoop();
    setWheels(false);
}

// Only direct children of the cart with the tyre tag are wheels. A wheel without a body needs no
// stopping here, as everyFrame turns it only while moveWheel is set.
void ShoppingScript::setWheels(bool turning) {
    moveWheel = turning;
    engine::Object* c = cart.get();
    if (!c) return;
    for (engine::Object* wheel : c->children()) {
        if (!wheel->compareTag(kTyreTag)) continue;
        if (auto* body = wheel->getComponent<engine::Rigidbody2D>()) {
            body->setAngularVelocity(turning ? wheelSpeed : 0.0f);
        }
    }
}

void ShoppingScript::everyFrame() {
    if (moveWheel) {
        engine::Object* c = cart.get();
        for (engine::Object* wheel : c ? c->children() : std::vector<engine::Object*>{}) {
            if (!wheel->compareTag(kTyreTag)) continue;
            if (auto* body = wheel->getComponent<engine::Rigidbody2D>()) {
                body->setAngularVelocity(wheelSpeed);
            } else {
                // A wheel without a body turns by hand at the same rate.
                wheel->transform().setLocalRotation(wheel->transform().localRotation() +
                                                    wheelSpeed * engine::Time::deltaTime());
            }
        }
    }
    // The order matters: the camera follows the place the cart has just reached, and the arrows
    // are judged by that same place, so a limit is noticed in the frame it is met.
    if (buttonDown) moveCart();
    followCart();
    updateArrows();
}

void ShoppingScript::moveCart() {
    engine::Object* c = cart.get();
    if (!c) return;
    const engine::Vec3 limit{direction == 1 ? minX : maxX, c->transform().position().y, 0};
    // A step is at most cartSpeed times the frame time, so 3 * 0.02 = 0.06 units. The limit takes
    // the cart's own y, which keeps the movement level.
    cartPosition =
        engine::Vec3::moveTowards(cartPosition, limit, cartSpeed * engine::Time::deltaTime());
    c->transform().setPosition(cartPosition);
}

void ShoppingScript::followCart() {
    engine::Object* c = cart.get();
    if (!c) return;
    const float cartX = c->transform().position().x;
    const float cameraX = transform().position().x;
    // The camera waits until the cart has caught up with it in the direction of travel. With
    // limits of -6 and 6, a cart at -8 leaves the camera at -6; when it turns right, the camera
    // stays there until the cart is back at -6, and only then moves along.
    const bool ahead = direction == 1 ? cartX <= cameraX : cartX >= cameraX;
    if (ahead) setCameraX(transform(), std::clamp(cartX, minimum_CameraX, maximum_CameraX));
}

// Runs from the first frame, also during the opening, so the active flags alone do not hold the
// arrows back; gameStart does that in ArrowButtonPressed. At a limit the arrow pointing outward
// turns grey and the press is ended for the child, while the opposite arrow stays usable.
void ShoppingScript::updateArrows() {
    engine::Object* c = cart.get();
    if (!c) return;
    const float x = c->transform().position().x;
    if (direction == 1) {
        rightButtonActive = true;
        if (x <= minX) {
            leftButtonActive = false;
            tintArrows(false, true);
            ArrowButtonReleased();
        } else {
            leftButtonActive = true;
            tintArrows(true, true);
        }
    } else {
        if (x >= maxX) {
            rightButtonActive = false;
            leftButtonActive = true;
            tintArrows(true, false);
            ArrowButtonReleased();
        } else {
            leftButtonActive = rightButtonActive = true;
            tintArrows(true, true);
        }
    }
}

void ShoppingScript::tintArrows(bool leftLit, bool rightLit) {
    auto tint = [](const engine::Handle<engine::Object>& arrow, bool lit) {
        if (engine::Object* o = arrow.get()) {
            if (auto* image = o->getComponent<engine::Image>())
                image->setColor(lit ? kLit : kGreyed);
        }
    };
    tint(leftButton, leftLit);
    tint(rightButton, rightLit);
}

// Goods ---------------------------------------------------------------------

bool ShoppingScript::isGood(const engine::Object& o) const {
    // Compares identity, not content. A good already in the cart has been taken off the list and
    // no longer counts.
    return std::any_of(allItems.begin(), allItems.end(),
                       [&o](const engine::Handle<engine::Object>& h) { return h.get() == &o; });
}

void ShoppingScript::pick() {
    if (allItems.empty()) return;
    // A coarse gate first: the touch must lie in the collider box of some visible good. The circle
    // test below would by itself accept a touch slightly outside every box.
    const bool onAGood = std::any_of(allItems.begin(), allItems.end(), [this](const auto& h) {
        engine::Object* o = h.get();
        return o && o->activeInHierarchy() && touches(*o);
    });
    if (!onAGood) return;
    // The good drawn in front wins; on a tie the first one listed.
    engine::Object* chosen = nullptr;
    // The starting value is also a floor: a good whose highest order is -100 or less is never
    // chosen. With orders 4, 7 and 7 under the finger, the first 7 wins because the comparison is
    // strict.
    int best = -100;
    for (const auto& h : allItems) {
        engine::Object* o = h.get();
        if (!o || !o->activeInHierarchy()) continue;
        auto* collider = o->getComponent<engine::Collider>();
        auto* sort = o->getComponent<SortOrderScript>();
        // A good needs both a collider and a SortOrderScript to be picked up.
        if (!collider || !sort || !collider->isActiveAndEnabled()) continue;
        if (!collider->overlapsCircle(location.xy(), kPickRadius)) continue;
        const int order = sort->GetHighestSortingOrder();
        if (order > best) {
            best = order;
            chosen = o;
        }
    }
    if (!chosen) return;
    beginHold(*chosen);
    show(cartIndicator, true);
}

// Called by OnTouchMoved on drag steps that moved the good, so it drops in as soon as it overlaps
// the cart's child 0, without the finger being lifted.
bool ShoppingScript::tryPlace(engine::Object& held) {
    engine::Object* c = cart.get();
    engine::Object* receiver = c ? c->child(0) : nullptr;
    if (!isGood(held) || !receiver || !overlaps(held, *receiver)) return false;
    show(cartIndicator, false);
    // With nothing selected, lifting the finger later finds no held object and cannot send the
    // good back to the shelf. stop stays true from beginHold, so no other good can be picked
    // during the flight.
    selectedItem.reset();
    // Each good is drawn over the ones before it: with the cart's back at order 2, the goods get
    // 3, 4 and 5.
    highestSortingOrder += 1;
    // Blocks new arrow presses while the good is on its way.
    gameStart = false;
    startRoutine(PutInCart(held));
    return true;
}

// Takes a handle rather than a reference, because the good or the cart may be destroyed during a
// wait; both are checked again after each tween.
engine::Routine ShoppingScript::PutInCart(engine::Handle<engine::Object> good) {
    const float d = GameManager::gameSpeed;
    engine::Object* c = cart.get();
    if (!good || !c) co_return;
    const engine::Vec3 at = c->transform().position();
    co_await engine::Tweens::move(*good, {at.x - 0.5f, at.y + kLiftAbove, 0}, d);
    if (!good || !cart) co_return;
    // The good rises on the drag layer, in front of the scene, and changes layer and order only at
    // the top, so that it sinks in at its place among the cart's pictures.
    setLayer(*good, engine::Renderer2D::kDefaultLayer);
    for (auto* r : good->getComponentsInChildren<engine::Renderer2D>(true)) {
        r->setSortingOrder(highestSortingOrder);
    }
    playPlacement();
    const engine::Vec3 into = cart->transform().position();
    co_await engine::Tweens::jump(*good, {into.x, into.y, 0}, 0.7f, 1, d);
    if (!good || !cart) co_return;
    // As a child of the cart's receiver the good travels along when the cart is steered.
    if (engine::Object* receiver = cart->child(0)) good->setParent(receiver, true);
    // Off the list, it can be neither picked nor placed a second time.
    remove(allItems, *good);
    counter += 1;
    if (engine::Object* label = numberText.get()) {
        // The words may sit on a child of the counter's panel.
        if (auto* text = label->getComponentInChildren<engine::Text>()) {
            text->setText(counterText(counter, numberOfItemsToPut));
        }
    }
    // The counter rises by one, so the target must be a whole number to be met: 3 is reached with
    // the third good, 2.5 would be stepped over.
    if (static_cast<float>(counter) == numberOfItemsToPut) {
        if (engine::ParticleSystem* ps = completePS.get()) ps->playAt(cart->transform().position());
        playEffect(completeSound);
        show(leftButton, false);
        show(rightButton, false);
        gameStart = false;
        startRoutine("HideCounter", HideCounter());
        startRoutine("FinishScene", FinishScene());
    } else {
        // More goods are wanted, so both gates open again: gameStart for the arrows and stop for
        // the next pick.
        gameStart = true;
        stop = false;
    }
}

// The counter goes as the next button comes.
engine::Routine ShoppingScript::HideCounter() {
    co_await engine::waitSeconds(1.0);
    show(numberText, false);
}

// By now OnTouchEnded has put the good back where it was picked up, so only the hint on the cart
// is left to clear.
void ShoppingScript::released(engine::Object&) {
    show(cartIndicator, false);
}

void ShoppingScript::declareFields(engine::FieldTable<ShoppingScript>& t) {
    // The shared story fields come from the base class. What start and startTask work out for
    // themselves, such as the counter and the camera limits, is not declared.
    declareStoryFields(t);
    t.field("cart", &ShoppingScript::cart)
        .field("cartBack", &ShoppingScript::cartBack)
        .field("numberText", &ShoppingScript::numberText)
        .field("wheelSpeed", &ShoppingScript::wheelSpeed)
        .field("cartSpeed", &ShoppingScript::cartSpeed)
        .field("maxX", &ShoppingScript::maxX)
        .field("minX", &ShoppingScript::minX)
        .field("allItems", &ShoppingScript::allItems)
        .field("numberOfItemsToPut", &ShoppingScript::numberOfItemsToPut)
        .field("leftButton", &ShoppingScript::leftButton)
        .field("rightButton", &ShoppingScript::rightButton)
        .field("cartIndicator", &ShoppingScript::cartIndicator)
        .field("bgTransform", &ShoppingScript::bgTransform);
    t.method("LeftArrowPressed", &ShoppingScript::LeftArrowPressed)
        .method("RightArrowPressed", &ShoppingScript::RightArrowPressed)
        .method("ArrowButtonReleased", &ShoppingScript::ArrowButtonReleased);
}

}  // namespace tidy
