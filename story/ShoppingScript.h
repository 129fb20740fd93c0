#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec3.h"
#include "engine/scenefile/FieldTable.h"
#include "story/StoryController.h"

namespace tidy {

// The mall shop: the girl walks in, the camera pans along the shelves and
// back, a cart rolls in, and the child steers the cart with two arrows
// (the camera follows it) and drags goods into it until the counter shows
// that all are in. The controller sits on the main camera, so moving it
// moves the view.
class ShoppingScript : public StoryController {
public:
    static constexpr const char* kLeftArrowName = "LeftArrowImage";
    static constexpr const char* kTyreTag = "tyre";
    static constexpr float kGirlStop = -9.5f;
    static constexpr float kPanTime = 4.5f;
    static constexpr float kGirlWalkTime = 1.5f;

    engine::Handle<engine::Object> cart;  // child 0 receives the goods
    engine::Handle<engine::Object> cartBack;
    engine::Handle<engine::Object> numberText;
    float wheelSpeed = 360;
    float cartSpeed = 3;
    float maxX = 10;
    float minX = -10;
    std::vector<engine::Handle<engine::Object>> allItems;
    float numberOfItemsToPut = 3;
    engine::Handle<engine::Object> leftButton;
    engine::Handle<engine::Object> rightButton;
    engine::Handle<engine::Object> cartIndicator;
    engine::Handle<engine::Object> bgTransform;

    engine::Handle<engine::Object> tempButton;
    engine::Vec3 cartPosition;
    std::int32_t direction = 0;  // 1: left, 0: right
    std::int32_t counter = 0;
    std::int32_t highestSortingOrder = 0;
    float minimum_CameraX = 0;
    float maximum_CameraX = 0;
    bool moveWheel = false;
    bool leftButtonActive = false;
    bool rightButtonActive = false;
    bool gameStart = false;
    bool buttonDown = false;

    void SetCameraRelatedSettings();
    void ArrowButtonPressed(engine::Object& arrowButton);
    void ArrowButtonReleased();
    // The two arrows' presses, for buttons that call a method without
    // passing themselves.
    void LeftArrowPressed();
    void RightArrowPressed();

    static void declareFields(engine::FieldTable<ShoppingScript>& t);

    // "2 / 3": goods in, then how many are wanted in its shortest form.
    static std::string counterText(std::int32_t counter, float wanted);

protected:
    void start() override;
    void startTask() override;
    void pick() override;
    bool tryPlace(engine::Object& held) override;
    void released(engine::Object& held) override;
    void everyFrame() override;

private:
    engine::Routine Opening();
    engine::Routine PutInCart(engine::Handle<engine::Object> good);
    engine::Routine HideCounter();
    void setWheels(bool turning);
    void moveCart();
    void followCart();
    void updateArrows();
    void tintArrows(bool leftLit, bool rightLit);
    bool isGood(const engine::Object& o) const;
};

}  // namespace tidy
