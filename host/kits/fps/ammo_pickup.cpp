/*
 * Hands rounds to the weapon in one slot and removes the box once some were accepted.
 */
#include "host/kits/fps/ammo_pickup.h"

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_player_lookup.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/weapon_behavior.h"

namespace host {

void AmmoPickup::PickUpItem() {
    PlayerWeapons* weapons = findPlayerWeapons();
    WeaponBehavior* weapon = weapons ? weapons->weaponAt(weaponNumber) : nullptr;
    // No weapon, or no rounds taken, ends here before the sound and the Destroy, so the box stays.
    if (!weapon || weapon->AddAmmo(ammoToAdd) == 0) return;
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, transform().position(), 0.8f);
    Destroy(Ref<GameObject>(&gameObject()));
}

} // namespace host
