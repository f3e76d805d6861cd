#include "level/level_types.h"

#include "host/core/type_registry.h"
#include "level/ball_move.h"
#include "level/campaign_setup.h"
#include "level/computer.h"
#include "level/gate_operner.h"
#include "level/parent_ed.h"

namespace game {

void registerLevelTypes(host::TypeRegistry& registry) {
    registry.add<CampaignSetup>();
    registry.add<gateOperner>();
    registry.add<Computer>();
    registry.add<ParentEd>();
    registry.add<BallMove>();
}

} // namespace game
