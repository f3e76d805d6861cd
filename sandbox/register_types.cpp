/*
 * Adds the listed behaviour types to the registry the caller passes in. The work is one templated
 * add per type, so each type's full definition has to be included above, and a new behaviour needs
 * both its include and its line here.
 */
#include "sandbox/register_types.h"

#include "host/core/type_registry.h"
#include "sandbox/crate_spawner.h"
#include "sandbox/range_camera_eyes.h"
#include "sandbox/range_clear_key.h"
#include "sandbox/range_look_stick.h"
#include "sandbox/range_player.h"
#include "sandbox/range_soldier.h"
#include "sandbox/scene_cycler.h"
#include "sandbox/showroom_clips.h"
#include "sandbox/showroom_gunner.h"
#include "sandbox/showroom_rotors.h"
#include "sandbox/showroom_tour.h"
#include "sandbox/spinner.h"
#include "sandbox/terminal_use_ray.h"
#include "sandbox/touch_probe.h"

namespace sandbox {

void registerTypes(host::TypeRegistry& registry) {
    registry.add<Spinner>();
    registry.add<CrateSpawner>();
    registry.add<SceneCycler>();
    registry.add<ShowroomClipCycler>();
    // Declared in showroom_clips.h beside ShowroomClipCycler, so it has no include of its own.
    registry.add<ShowroomEventSink>();
    registry.add<ShowroomGunner>();
    registry.add<ShowroomRotors>();
    registry.add<ShowroomTour>();
    registry.add<RangePlayer>();
    registry.add<RangeSoldier>();
    registry.add<TouchProbe>();
    registry.add<TerminalUseRay>();
    registry.add<RangeCameraEyes>();
    registry.add<RangeLookStick>();
    registry.add<RangeClearKey>();
}

} // namespace sandbox
