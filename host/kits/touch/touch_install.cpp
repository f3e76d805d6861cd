/*
 * Makes the on-screen control types known to the type registry, then sets up the World's control
 * registry and, if asked, the tilt sensor.
 */
#include "host/kits/touch/touch_install.h"

#include "host/core/type_registry.h"
#include "host/kits/touch/touch_button.h"
#include "host/kits/touch/touch_controls.h"
#include "host/kits/touch/touch_dpad.h"
#include "host/kits/touch/touch_joystick.h"
#include "host/kits/touch/touch_pad.h"
#include "host/kits/touch/touch_sensor.h"

namespace host {

void registerTouchTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<TouchJoystick>();
    registry.add<TouchPad>();
    registry.add<TouchDPad>();
    registry.add<TouchButton>();
}

void installTouch(World& world, const TouchOptions& options) {
    registerTouchTypes();
    TouchControls::of(world).setAlwaysShown(options.touchMouse);
    // The result is ignored because a missing accelerometer is no error: the tilt axes still read
    // their named inputs.
    if (options.readSensor) TouchSensor::install(world);
}

} // namespace host
