#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Quat.h"
#include "engine/media/audio/AudioClip.h"
#include "story/StoryController.h"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace tidy {

// Outside the hotel: the car drives up, the girl steps out and speaks, the
// child unloads the bags from the boot onto the trolley one by one, the car
// drives off and a tap on the hotel door zooms in and goes to the lobby.
class HotelExteriorScript : public StoryController {
public:
    static void declareFields(engine::FieldTable<HotelExteriorScript>& t);

    static constexpr float kArrivedX = -3.52f;
    static constexpr float kGoneX = -20.0f;
    // The leaving zooms all the way into the door as the screen fades.
    static constexpr float kZoomSize = 0.0f;

    engine::Handle<engine::Object> car;
    // The car's two looks: doors shut, and the driver's door open.
    engine::Handle<engine::Object> carClosed;
    engine::Handle<engine::Object> carOpen;
    float carEnterTime = 3.0f;
    float speed = 360.0f;
    engine::Handle<engine::Object> trunkClose;
    engine::Handle<engine::Object> trunkOpen;
    std::vector<engine::Handle<engine::Object>> bags;
    engine::Handle<engine::Object> trolley;
    std::vector<engine::Handle<engine::Object>> trolleyBags;
    engine::Handle<engine::Object> hotelCloseDoor;
    engine::Handle<engine::Object> hotelOpenDoor;
    engine::Handle<engine::Object> enterIndicator;
    // A hand that shows the youngest how a bag slides onto the trolley,
    // shown whenever a bag waits to be picked up.
    engine::Handle<engine::Object> bagIndicator;
    engine::AudioClip carEnterSound;
    engine::AudioClip doorOpenSound;
    engine::AudioClip doorCloseSound;
    engine::AudioClip trunkOpenSound;
    engine::AudioClip trunkCloseSound;
    engine::AudioClip hotelDoorOpenSound;
    engine::Quat previousRotation;
    bool moveWheel = false;
    bool putBags = false;
    bool openDoor = false;

    void GirlOut();
    void OpenTrunk();
    void CloseTrunk();
    void MoveCar();
    // The leaving: a short wait, the camera zooms into the door, fade, lobby.
    engine::Routine GoToNextScene();

protected:
    void start() override;
    void everyFrame() override;
    engine::Vec3 popUpScale() const override { return {0.3f, 0.3f, 1}; }
    void startTask() override;
    void pick() override;
    bool tryPlace(engine::Object& held) override;
    void released(engine::Object& held) override;

private:
    void carArrived();
    void setWheels(float degreesPerSecond);
    void bagLanded(engine::Object& bag);
    void enterHotel();
};

}  // namespace tidy
