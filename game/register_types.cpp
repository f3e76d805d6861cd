#include "game/register_types.h"

#include "controls/headbobber.h"
#include "geometry/geometry_types.h"
#include "host/core/type_registry.h"
#include "menus/menus_types.h"

namespace game {

void registerTypes(host::TypeRegistry& registry) {
    registry.add<Headbobber>();
    registerMenusTypes(registry);
    registerGeometryTypes(registry);
}

} // namespace game
