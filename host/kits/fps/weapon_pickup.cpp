/*
 * Hands over a weapon or its rounds, then plays the sound and removes the pickup only if something
 * was taken.
 */
#include "host/kits/fps/weapon_pickup.h"

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_player_lookup.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/weapon_behavior.h"

namespace host {

void WeaponPickup::PickUpItem() {
    PlayerWeapons* weapons = findPlayerWeapons();
    WeaponBehavior* weapon = weapons ? weapons->weaponAt(weaponNumber) : nullptr;
    if (!weapon) return;
    bool taken = false;
    if (weapon->haveWeapon) {
        // Already carried: the pickup's magazine goes to the spare rounds.
        taken = weapon->AddAmmo(weapon->bulletsPerClip) > 0;
    } else {
        taken = weapons->GiveWeapon(weaponNumber);
    }
    // When AddAmmo takes no rounds, the pickup stays silently in place and can be tried again.
    if (!taken) return;
    if (pickupSound) AudioSource::PlayClipAtPoint(pickupSound, transform().position(), 0.8f);
    // The carried weapon's flag decides this, not a setting on the pickup.
    if (weapon->removeOnUse) Destroy(Ref<GameObject>(&gameObject()));
}

} // namespace host
