/*
 * Opens an accelerometer through SDL and feeds its readings to the input module as tilt events.
 * install creates the module only once a sensor is open; from then on the module owns the sensor
 * and closes it when destroyed.
 */
#include "host/kits/touch/touch_sensor.h"

#include <SDL.h>

#include "host/core/log.h"
#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/input/raw_input.h"

namespace host {

namespace {
constexpr float kReportStep = 0.01f; // g: smaller changes are not worth an input event
}

bool TouchSensor::install(World& world) {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* s = SDL_SensorOpen(i)) {
            log::infof("touch controls: tilt from the accelerometer \"{}\"", SDL_SensorGetName(s));
            InputModule::of(world);
            world.addModule<TouchSensor>(world, s);
            return true;
        }
    }
    // Balances the init above when no sensor opened; after a success the destructor does this.
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return false;
}

TouchSensor::TouchSensor(World& world, SDL_Sensor* sensor) : world_(world), sensor_(sensor) {}

TouchSensor::~TouchSensor() {
    SDL_SensorClose(sensor_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

Vector3 TouchSensor::toTilt(const float a[3]) {
    // Lying flat, a reading of (0, 0, 9.80665) becomes (0, 0, -1).
    return Vector3{a[0], a[1], a[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
}

void TouchSensor::input() {
    SDL_SensorUpdate();
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return;
    const Vector3 tilt = toTilt(data);
    // The comparison is with the last tilt sent, not the last one read, so slow drift still adds
    // up to an event.
    if ((tilt - last_).magnitude() < kReportStep) return;
    last_ = tilt;
    RawInput e;
    e.type = RawInputType::Tilt;
    e.tilt = tilt;
    InputModule::of(world_).push(e);
}

} // namespace host
