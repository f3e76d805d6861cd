#pragma once
// The touch-controls kit's entry points for the app.
namespace host {

class World;

struct TouchOptions {
    bool touchMouse = false; // the left mouse button is a finger: the controls show from the start
    bool readSensor = false; // tilt from a device's accelerometer, where there is one
};

// The on-screen controls; idempotent.
void registerTouchTypes();
// The World's control registry; with --touch-mouse the controls show from the start.
void installTouch(World& world, const TouchOptions& options);

} // namespace host
