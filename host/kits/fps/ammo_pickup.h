#pragma once
// A box of rounds for one weapon slot: "PickUpItem" adds them to that weapon's spare rounds and
// the box is used up when any were taken (a full pouch leaves it lying).
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/render/texture.h"

namespace host {

class AmmoPickup : public Behaviour {
public:
    static constexpr const char* typeName = "AmmoPickup";
    static void Reflect(TypeBuilder<AmmoPickup>& t) {
        t.field("weaponNumber", &AmmoPickup::weaponNumber);
        t.field("ammoToAdd", &AmmoPickup::ammoToAdd);
        t.field("ammoPickupReticle", &AmmoPickup::ammoPickupReticle);
        t.field("pickupSound", &AmmoPickup::pickupSound);
        t.method("PickUpItem", &AmmoPickup::PickUpItem);
    }
    int weaponNumber = 1; // slot in the switcher's weaponOrder
    int ammoToAdd = 30;
    std::shared_ptr<Texture> ammoPickupReticle;
    std::shared_ptr<AudioClip> pickupSound;
    void PickUpItem();
};

} // namespace host
