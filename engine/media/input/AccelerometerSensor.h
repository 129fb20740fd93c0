#pragma once

#include <optional>

#include "engine/core/Vec3.h"

struct _SDL_Sensor;

namespace engine {

// The device's accelerometer through SDL, turned into Input's axes and units
// (g, gravity's direction, screen axes of the current orientation). Desktops
// have none: available() is false and read() gives nothing.
class AccelerometerSensor {
public:
    AccelerometerSensor();
    ~AccelerometerSensor();
    AccelerometerSensor(const AccelerometerSensor&) = delete;
    AccelerometerSensor& operator=(const AccelerometerSensor&) = delete;

    bool available() const { return sensor_ != nullptr; }
    std::optional<Vec3> read() const;

    // SDL reports m/s² of the force holding the device up, in the portrait
    // frame; `orientation` is an SDL_DisplayOrientation.
    static Vec3 toScreenAxes(const float metresPerSecond2[3], int orientation);

private:
    _SDL_Sensor* sensor_ = nullptr;
};

}  // namespace engine
