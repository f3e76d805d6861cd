#include "controls/controls_types.h"

#include "controls/camera_rotation.h"
#include "controls/headbobber.h"
#include "controls/mouse_lock.h"
#include "host/core/type_registry.h"

namespace game {

void registerControlsTypes(host::TypeRegistry& registry) {
    registry.add<Headbobber>();
    registry.add<MouseLock>();
    registry.add<CameraRotation>();
}

} // namespace game
