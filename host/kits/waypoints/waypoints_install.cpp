/*
 * Registers the kit's component types, then makes the World's path registry; of() returns the
 * existing one on a repeat call.
 */
#include "host/kits/waypoints/waypoints_install.h"

#include "host/core/type_registry.h"
#include "host/kits/waypoints/waypoint_mover.h"
#include "host/kits/waypoints/waypoint_path.h"

namespace host {

void registerWaypointTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<WaypointPath>();
    registry.add<WaypointMover>();
}

void installWaypoints(World& world) {
    registerWaypointTypes();
    WaypointRegistry::of(world);
}

} // namespace host
