// What the soldier sees and hears of the player.
#include "host/core/transform.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/physics/physics.h"
#include "npc/ai.h"

namespace game {

// The range is worked out from attackRange on each call, so the stance factors never pile up from
// one check to the next; with no walker the full range applies. Distance settles far targets
// before a line is cast, and a near one costs at most two line casts.
bool AI::CanSeeTarget() {
    if (!target) return false;
    const host::FPSWalker* walker = FPSWalker_.get();
    if (walker && walker->crouched)
        attackRangeAmt = attackRange * sneakRangeMod;
    else if (walker && walker->prone)
        attackRangeAmt = attackRange * sneakRangeMod * kProneRangeFactor;
    else
        attackRangeAmt = attackRange;
    targetDistance_ = host::Vector3::Distance(transform().position(), target->position());

    // A shot heard widens the sight for good, from the next check on.
    if (!heardPlayer_ && targetDistance_ < listenRange && PlayerWeaponsComponent_) {
        WeaponBehaviorComponent_ = PlayerWeaponsComponent_->CurrentWeaponBehaviorComponent;
        if (WeaponBehaviorComponent_ && WeaponBehaviorComponent_->shooting &&
            !WeaponBehaviorComponent_->silentShots) {
            // This changes the base range itself, so heardPlayer_ must be set with it: otherwise
            // each later check that hears a shot would multiply the range again.
            attackRange *= kHeardRangeFactor;
            heardPlayer_ = true;
        }
    }
    // Stays below the listening block, so a shot heard from beyond sight range still counts.
    if (targetDistance_ > attackRangeAmt) return false;

    const host::Vector3 eye = transform().position() + transform().up() * (eyeHeightAmt + kEyeAboveHeight);
    host::RaycastHit hit;
    // A leaning player shows the head first.
    if (walker && std::abs(walker->leanAmt) > kLeanThreshold && walker->leanObj) {
        // A hit means something blocks the line to the head; the body test below then decides.
        if (!host::Physics::Linecast(eye, walker->leanObj->transform().position(), hit, kSearchMask,
                                     host::QueryTriggerInteraction::Ignore)) {
            pursueTarget_ = true;
            return true;
        }
    }
    if (host::Physics::Linecast(eye, targetPoint(), hit, kSearchMask, host::QueryTriggerInteraction::Ignore))
        return false;
    pursueTarget_ = false;
    return true;
}

} // namespace game
