#include "host/kits/touch/touch_install.h"

#include "host/app/options.h"
#include "host/core/type_registry.h"
#include "host/kits/touch/touch_controls.h"

namespace host {

void registerTouchTypes() {}

void installTouch(World& world, const AppOptions& options) {
    registerTouchTypes();
    TouchControls::of(world).setAlwaysShown(options.touchMouse);
}

} // namespace host
