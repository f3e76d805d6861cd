/*
 * Hands the level behaviours to the caller's registry, one call per class. Each class is passed as
 * a template argument, which is why all their headers are included here. A new level behaviour
 * needs both its include and its own line in the function below.
 */
#include "level/level_types.h"

#include "host/core/type_registry.h"
#include "level/ball_move.h"
#include "level/campaign_setup.h"
#include "level/chang_waypoint_heli.h"
#include "level/computer.h"
#include "level/game_start_trgi.h"
#include "level/gate_operner.h"
#include "level/helitrgr.h"
#include "level/parachute_trg.h"
#include "level/parent_ed.h"
#include "level/slow_movement.h"
#include "level/soldier_drop_trig.h"
#include "level/soldier_trig.h"

namespace game {

void registerLevelTypes(host::TypeRegistry& registry) {
    registry.add<CampaignSetup>();
    registry.add<gateOperner>();
    registry.add<Computer>();
    registry.add<ParentEd>();
    registry.add<BallMove>();
    registry.add<soldier_Drop_trig>();
    registry.add<helitrgr>();
    registry.add<PARACHUTEtRG>();
    registry.add<ChangWaypointHeli>();
    registry.add<soldierTrig>();
    registry.add<GameStartTrgi>();
    registry.add<SlowMovement>();
}

} // namespace game
