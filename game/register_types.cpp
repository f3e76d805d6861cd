/*
 * Fills the host's type registry by passing it to the register function of each group in turn,
 * with three classes added directly in between. A type that joins an existing group is added in
 * that group's function, while a new group needs its own include and call here.
 */
#include "game/register_types.h"

#include "ads/ads_types.h"
#include "controls/controls_types.h"
#include "enemies/air/air_types.h"
#include "enemies/ground/ground_types.h"
#include "fps/camera_kick.h"
#include "fps/fps_player.h"
#include "fps/hud/hud_types.h"
#include "fps/input_control.h"
#include "geometry/geometry_types.h"
#include "host/core/type_registry.h"
#include "level/level_types.h"
#include "menus/menus_types.h"
#include "mission/mission_types.h"
#include "npc/npc_types.h"
#include "options/options_types.h"

namespace game {

void registerTypes(host::TypeRegistry& registry) {
    registerMissionTypes(registry);
    registerControlsTypes(registry);
    registerGroundTypes(registry);
    registerAirTypes(registry);
    registerMenusTypes(registry);
    registerGeometryTypes(registry);
    registerLevelTypes(registry);
    registerNpcTypes(registry);
    registerAdsTypes(registry);
    registry.add<InputControl>();
    registerOptionsTypes(registry);
    registry.add<FPSPlayer>();
    registry.add<CameraKick>();
    registerFpsHudTypes(registry);
}

} // namespace game
