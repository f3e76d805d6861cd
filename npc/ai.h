#pragma once
// An enemy soldier's mind: it patrols a waypoint route or stands watch, looks for the player
// every so often, attacks when it sees or hears them, and searches the last place it saw them.
// (The decision logic is being built; the ranges other level scripts raise are here already.)
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class AI : public host::Behaviour {
public:
    static constexpr const char* typeName = "AI";
    static void Reflect(host::TypeBuilder<AI>& t);

    float shootRange = 15;  // metres: the farthest it fires from
    float attackRange = 30; // metres: how far it sees (six times that once it has heard a shot)
    float listenRange = 30; // metres: how far it hears the player's shots
};

} // namespace game
