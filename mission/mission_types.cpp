/*
 * Adds the mission controller, the mission behaviours beside it and two helicopter classes to the
 * type registry the caller passes in, one call per type.
 */
#include "mission/mission_types.h"

#include "enemies/air/heli_wing.h"
#include "enemies/air/helidestoryscript.h"
#include "host/core/type_registry.h"
#include "mission/bullet.h"
#include "mission/game_manager.h"

namespace game {

void registerMissionTypes(host::TypeRegistry& registry) {
    registry.add<GameManager>();
    registry.add<bullet>();
    registry.add<RocketCollision>();
    registry.add<HeliWing>();
    registry.add<helidestoryscript>();
}

} // namespace game
