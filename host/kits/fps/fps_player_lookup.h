#pragma once
// Where the kit's pickups, hazards and soldiers find the player: the object carrying the walker,
// or else the one tagged "Player".
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"

namespace host {

class GameObject;
class PlayerWeapons;

GameObject* findFpsPlayer();
InterfaceRef<FpsPlayerTarget> findFpsPlayerTarget();
// The weapon switcher below the player (the weapon holder is a descendant of it or of its camera).
PlayerWeapons* findPlayerWeapons();

} // namespace host
