/*
 * Adds behaviour classes to the given registry, one template call per class, with the headers that
 * define them included above.
 */
#include "geometry/geometry_types.h"

#include "controls/fps_display.h"
#include "geometry/gnral_static.h"
#include "geometry/idle_behaviours.h"
#include "geometry/move.h"
#include "geometry/road.h"
#include "geometry/rotate_nali.h"
#include "geometry/runtimechild.h"
#include "geometry/sky_switcher.h"
#include "geometry/terrain_surface.h"
#include "host/core/type_registry.h"

namespace game {

void registerGeometryTypes(host::TypeRegistry& registry) {
    registry.add<Road>();
    registry.add<Gui>();
    registry.add<runtimechild>();
    registry.add<RotateNali>();
    registry.add<move>();
    registry.add<gnralStatic>();
    // This class and the two after it have no Start or Update of their own, yet scenes carry them,
    // so they are registered too.
    registry.add<CamerasManagement>();
    registry.add<NewBehaviourScript>();
    registry.add<helienemyscriptttt>();
    registry.add<FPS>();
    registry.add<TerrainSurface>(); // the ground a terrain collider stands for
}

} // namespace game
