/*
 * Finds the player's object, its interface and its weapons, searching afresh on each call. The
 * other two lookups start from findFpsPlayer, which prefers a walker to the "Player" tag.
 */
#include "host/kits/fps/fps_player_lookup.h"

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/player_weapons.h"

namespace host {

GameObject* findFpsPlayer() {
    World& world = World::require();
    if (Ref<FPSWalker> walker = world.findObjectOfType<FPSWalker>()) return &walker->gameObject();
    return world.findWithTag("Player");
}

InterfaceRef<FpsPlayerTarget> findFpsPlayerTarget() {
    GameObject* player = findFpsPlayer();
    // Looks only at components on the player's own object, not on its children.
    return player ? InterfaceRef<FpsPlayerTarget>::on(*player) : InterfaceRef<FpsPlayerTarget>();
}

PlayerWeapons* findPlayerWeapons() {
    if (GameObject* player = findFpsPlayer())
        if (Ref<PlayerWeapons> w = player->GetComponentInChildren<PlayerWeapons>()) return w.get();
    // Reached both without a player and when no weapons sit beneath it.
    return World::require().findObjectOfType<PlayerWeapons>().get();
}

} // namespace host
