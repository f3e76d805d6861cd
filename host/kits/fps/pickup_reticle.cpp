/*
 * Looks for a weapon, then a health, then an ammo pickup around the item, and the first kind found
 * decides the texture. For a weapon the answer also depends on whether it is already held and
 * whether the carrier is full.
 */
#include "host/kits/fps/pickup_reticle.h"

#include "host/core/game_object.h"
#include "host/kits/fps/ammo_pickup.h"
#include "host/kits/fps/health_pickup.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/kits/fps/weapon_pickup.h"

namespace host {

std::shared_ptr<Texture> choosePickupReticle(const GameObject& item, const PlayerWeapons* weapons,
                                             const PickupReticles& r) {
    auto own = [&](const std::shared_ptr<Texture>& t) { return t ? t : r.pickupReticle; };
    if (Ref<WeaponPickup> pickup = item.GetComponentInParent<WeaponPickup>()) {
        const WeaponBehavior* w = weapons ? weapons->weaponAt(pickup->weaponNumber) : nullptr;
        auto reticle = own(pickup->weaponPickupReticle);
        if (!w) return reticle;
        // A weapon that duplicates on dropping is treated as held even when it is not carried.
        bool held = w->haveWeapon || w->dropWillDupe;
        // `weapons` cannot be null here, since w was obtained through it.
        if (weapons->full() && w->addsToTotalWeaps) {
            if (held) return w->removeOnUse ? reticle : r.noPickupReticle;
            // Full and not held: taking it would mean an exchange.
            return r.useSwapReticle ? r.swapReticle : reticle;
        }
        return !held || w->removeOnUse ? reticle : r.noPickupReticle;
    }
    if (Ref<HealthPickup> pickup = item.GetComponentInParent<HealthPickup>())
        return own(pickup->healthPickupReticle);
    if (Ref<AmmoPickup> pickup = item.GetComponentInParent<AmmoPickup>())
        return own(pickup->ammoPickupReticle);
    return r.pickupReticle;
}

} // namespace host
