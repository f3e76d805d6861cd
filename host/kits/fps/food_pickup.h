#pragma once
// A ration: "PickUpItem" takes the player's hunger back to 0 (and may heal a little).
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/render/texture.h"

namespace host {

class FoodPickup : public Behaviour {
public:
    static constexpr const char* typeName = "FoodPickup";
    static void Reflect(TypeBuilder<FoodPickup>& t) {
        t.field("healthToAdd", &FoodPickup::healthToAdd);
        t.field("pickupReticle", &FoodPickup::pickupReticle);
        t.field("pickupSound", &FoodPickup::pickupSound);
        t.method("PickUpItem", &FoodPickup::PickUpItem);
    }
    float healthToAdd = 0;
    std::shared_ptr<Texture> pickupReticle;
    std::shared_ptr<AudioClip> pickupSound;
    void PickUpItem();
};

} // namespace host
