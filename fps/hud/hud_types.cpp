/*
 * Adds the HUD's behaviours to the caller's registry, one line per type; even headshot, which only
 * marks an object, needs its own line to be registered.
 */
#include "fps/hud/hud_types.h"

#include "fps/hud/ammos.h"
#include "fps/hud/head_shot_slow_motion.h"
#include "fps/hud/headshot.h"
#include "fps/hud/health.h"
#include "fps/hud/health_texttt.h"
#include "fps/hud/num_ofsolider.h"
#include "fps/hud/text_targeting.h"
#include "host/core/type_registry.h"

namespace game {

void registerFpsHudTypes(host::TypeRegistry& registry) {
    registry.add<health>();
    registry.add<healthTexttt>();
    registry.add<ammos>();
    registry.add<numOfsolider>();
    registry.add<textTargeting>();
    registry.add<headShotSlowMotion>();
    registry.add<headshot>();
}

} // namespace game
