/*
 * Adds seven behaviour types to the registry the caller passes in, one call per type, so a new
 * behaviour of this group needs its own line here. FPS is not among them.
 */
#include "controls/controls_types.h"

#include "controls/camera_rotation.h"
#include "controls/headbobber.h"
#include "controls/joystick_bg_position.h"
#include "controls/joystick_circle.h"
#include "controls/mouse_lock.h"
#include "controls/zoom.h"
#include "controls/zoom_slider.h"
#include "host/core/type_registry.h"

namespace game {

void registerControlsTypes(host::TypeRegistry& registry) {
    registry.add<Headbobber>();
    registry.add<MouseLock>();
    registry.add<CameraRotation>();
    registry.add<JoystickCircle>();
    registry.add<JoystickBGPosition>();
    registry.add<zoom>();
    registry.add<zoomSlider>();
}

} // namespace game
