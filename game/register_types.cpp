#include "game/register_types.h"

#include "controls/headbobber.h"
#include "host/core/type_registry.h"
#include "menus/menus_types.h"

namespace game {

void registerTypes(host::TypeRegistry& registry) {
    registry.add<Headbobber>();
    registerMenusTypes(registry);
}

} // namespace game
