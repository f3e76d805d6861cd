/*
 * Declares a component that exposes its heal amount, reticle texture and sound as named fields,
 * and its pickup action as a method registered by name.
 */
#pragma once
// A first-aid kit: "PickUpItem" heals the player and the kit is used up.
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/render/texture.h"

namespace host {

class HealthPickup : public Behaviour {
public:
    static constexpr const char* typeName = "HealthPickup";
    static void Reflect(TypeBuilder<HealthPickup>& t) {
        t.field("healthToAdd", &HealthPickup::healthToAdd);
        t.field("healthPickupReticle", &HealthPickup::healthPickupReticle);
        t.field("pickupSound", &HealthPickup::pickupSound);
        t.method("PickUpItem", &HealthPickup::PickUpItem);
    }
    float healthToAdd = 25;
    std::shared_ptr<Texture> healthPickupReticle;
    // May be left empty: the kit then heals without a sound.
    std::shared_ptr<AudioClip> pickupSound;
    void PickUpItem();
};

} // namespace host
