/*
 * Adds the air enemies' behaviour types to the type registry in a single call. Each class is named
 * as a template argument, so a new type needs its header included above as well as its own line in
 * the list.
 */
#include "enemies/air/air_types.h"

#include "enemies/air/heli_ai.h"
#include "enemies/air/heli_ai_return.h"
#include "enemies/air/heli_enemy_instantiate.h"
#include "enemies/air/heli_rotation.h"
#include "enemies/air/heli_script_invoke.h"
#include "enemies/air/heli_soldier_ai.h"
#include "enemies/air/heli_wing.h"
#include "enemies/air/helidestoryscript.h"
#include "enemies/air/helienemyscriptt1.h"
#include "enemies/air/rotors.h"

namespace game {

void registerAirTypes(host::TypeRegistry& registry) {
    registry.add<helienemyscriptt1>();
    registry.add<helidestoryscript>();
    registry.add<HeliAI>();
    registry.add<HeliAIReturn>();
    registry.add<HeliScriptInvoke>();
    // No include carries this class's name; its declaration comes in through one of the headers
    // above.
    registry.add<HeliScriptInvoke1>();
    registry.add<HeliEnemyInstantiate>();
    registry.add<HeliSoldierAI>();
    registry.add<HeliMainWing>();
    registry.add<HeliBackWingSpin>();
    registry.add<HeliWing1>();
    registry.add<HeliWing>();
    registry.add<backWingRotation>();
    registry.add<MainWing>();
    registry.add<HeliRotation>();
}

} // namespace game
