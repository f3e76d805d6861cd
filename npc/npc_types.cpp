/*
 * Adds three NPC behaviour classes to the type registry that the caller passes in.
 */
#include "npc/npc_types.h"

#include "host/core/type_registry.h"
#include "npc/ai.h"
#include "npc/auto_way_point.h"
#include "npc/patrol_behavior.h"

namespace game {

void registerNpcTypes(host::TypeRegistry& registry) {
    registry.add<AI>();
    registry.add<AutoWayPoint>();
    registry.add<PatrolBehavior>();
}

} // namespace game
