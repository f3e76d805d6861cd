/*
 * Subtracts damage from a character's hit points and runs its death on the hit that uses them up.
 * Death ends in one of two ways: a replacement body takes over, or the object itself stays with
 * its colliders off.
 */
#include "host/kits/fps/character_damage.h"

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/physics/collider.h"

namespace host {

void CharacterDamage::ApplyDamage(float damage) {
    // The negated comparison also turns away NaN, which a plain damage <= 0 test would let through
    // into hitPoints.
    if (dead || hitPoints <= 0 || !(damage > 0)) return;
    hitPoints -= damage;
    if (hitPoints > 0) {
        // Survived hits compound: with a multiplier of 3, two of them make the range 9 times as
        // large.
        if (auto soldier = InterfaceRef<FpsSoldierTarget>::on(gameObject()))
            soldier->sightRange() *= sightMultiplier;
        return;
    }
    hitPoints = 0;
    die();
}

void CharacterDamage::die() {
    // Set before "Die" goes out, so damage dealt by a handler returns early.
    dead = true;
    if (countsAsSoldier) --FpsShared::SoldNums;
    gameObject().SendMessage("Die");
    Ref<GameObject> self(&gameObject());
    if (deadReplacement) {
        auto body = Instantiate(deadReplacement, transform().position(), transform().rotation());
        if (body && removeBodyAfter > 0) Destroy(body, removeBodyAfter);
        Destroy(self);
        return;
    }
    // The body stays where it fell, out of the way of further shots and walkers.
    for (auto& c : gameObject().GetComponents<Collider>())
        c->setEnabled(false);
    if (!dieClip.empty())
        if (Ref<Animation> anim = gameObject().GetComponentInChildren<Animation>())
            anim->CrossFade(dieClip, 0.1f);
    if (removeBodyAfter > 0) Destroy(self, removeBodyAfter);
}

} // namespace host
