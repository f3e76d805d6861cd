#pragma once
// A device's accelerometer as the input's tilt: where SDL finds one (phones, tablets, some
// convertibles), its reading is handed to the input module as a tilt event whenever it changes
// noticeably, so recordings and replays carry it like any other input.
#include "host/core/module.h"
#include "host/math/vector.h"

struct _SDL_Sensor;

namespace host {

class World;

class TouchSensor : public WorldModule {
public:
    // Opens the first accelerometer; false (and nothing installed) when there is none.
    static bool install(World& world);
    TouchSensor(World& world, _SDL_Sensor* sensor);
    ~TouchSensor() override;

    // SDL's reading (m/s², the push against gravity: +z lying flat, screen up) to the input's
    // tilt (in g, along gravity: (0, 0, -1) lying flat, screen up).
    static Vector3 toTilt(const float metresPerSecondSquared[3]);

    void input() override;

private:
    World& world_;
    _SDL_Sensor* sensor_;
    Vector3 last_{0, 0, -1};
};

} // namespace host
