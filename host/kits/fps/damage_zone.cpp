/*
 * Turns trigger callbacks into damage. Entry hurts at once and sets the time of the next hurt;
 * stay callbacks before that time do nothing. The victim is looked up from the collider's object
 * upwards, so a collider on a child part still reaches its owner.
 */
#include "host/kits/fps/damage_zone.h"

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"
#include "host/physics/collider.h"

namespace host {

void DamageZone::hurt(Collider& other) {
    float amount = instantDeath ? kInstantDeathDamage : damage;
    if (auto player = InterfaceRef<FpsPlayerTarget>::inParents(other.gameObject())) {
        player->ApplyDamage(amount);
        // Returning here keeps a player that also has a CharacterDamage from being hurt twice in
        // one call.
        return;
    }
    if (hurtsCharacters)
        if (Ref<CharacterDamage> c = other.gameObject().GetComponentInParent<CharacterDamage>())
            c->ApplyDamage(amount);
}

void DamageZone::OnTriggerEnter(Collider& other) {
    ++inside_;
    hurt(other);
    nextHurt_ = Time::time() + interval;
}

void DamageZone::OnTriggerStay(Collider& other) {
    if (Time::time() < nextHurt_) return;
    hurt(other);
    nextHurt_ = Time::time() + interval;
}

void DamageZone::OnTriggerExit(Collider&) {
    if (inside_ > 0) --inside_;
}

} // namespace host
