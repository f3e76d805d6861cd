#pragma once
// A canteen: "PickUpItem" takes the player's thirst back to 0 (and may heal a little).
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/render/texture.h"

namespace host {

class DrinkPickup : public Behaviour {
public:
    static constexpr const char* typeName = "DrinkPickup";
    static void Reflect(TypeBuilder<DrinkPickup>& t) {
        t.field("healthToAdd", &DrinkPickup::healthToAdd);
        t.field("pickupReticle", &DrinkPickup::pickupReticle);
        t.field("pickupSound", &DrinkPickup::pickupSound);
        t.method("PickUpItem", &DrinkPickup::PickUpItem);
    }
    float healthToAdd = 0;
    std::shared_ptr<Texture> pickupReticle;
    std::shared_ptr<AudioClip> pickupSound;
    void PickUpItem();
};

} // namespace host
