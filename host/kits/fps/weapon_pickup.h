#pragma once
// A weapon lying in the world: "PickUpItem" gives the player the weapon of its slot (swapping the
// selected one when the switcher is full), or its rounds when that weapon is already carried.
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/render/texture.h"

namespace host {

class WeaponPickup : public Behaviour {
public:
    static constexpr const char* typeName = "WeaponPickup";
    static void Reflect(TypeBuilder<WeaponPickup>& t) {
        t.field("weaponNumber", &WeaponPickup::weaponNumber);
        t.field("weaponPickupReticle", &WeaponPickup::weaponPickupReticle);
        t.field("pickupSound", &WeaponPickup::pickupSound);
        t.method("PickUpItem", &WeaponPickup::PickUpItem);
    }
    int weaponNumber = 1; // slot in the switcher's weaponOrder
    std::shared_ptr<Texture> weaponPickupReticle;
    std::shared_ptr<AudioClip> pickupSound;
    void PickUpItem();
};

} // namespace host
