/*
 * Opens the first accelerometer SDL can open and turns its readings into gravity's direction in g,
 * along the axes of the screen as it is now held. The constructor does the search once; without a
 * sensor read() keeps giving nothing.
 */
#include "engine/media/input/AccelerometerSensor.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr float kStandardGravity = 9.80665f;
}

AccelerometerSensor::AccelerometerSensor() {
    // The sensor subsystem has to be running before this object is built, since nothing looks
    // again later.
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) {
            Log::info("input: accelerometer opened");
            return;
        }
    }
}

AccelerometerSensor::~AccelerometerSensor() {
    if (sensor_) SDL_SensorClose(sensor_);
}

std::optional<Vec3> AccelerometerSensor::read() const {
    if (!sensor_) return std::nullopt;
    float v[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, v, 3) != 0) return std::nullopt;
    return toScreenAxes(v, static_cast<int>(SDL_GetDisplayOrientation(0)));
}

Vec3 AccelerometerSensor::toScreenAxes(const float a[3], int orientation) {
    // The sensor measures the push that holds the device up; gravity is the
    // opposite of it.
    const float x = -a[0] / kStandardGravity;
    const float y = -a[1] / kStandardGravity;
    const float z = -a[2] / kStandardGravity;
    // Only x and y turn with the screen: portrait (0.5, 0, z) reads (0, 0.5, z) in landscape.
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE:  // portrait's right edge is now the top
            return {-y, x, z};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return {y, -x, z};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return {-x, -y, z};
        default:
            return {x, y, z};
    }
}

}  // namespace engine
