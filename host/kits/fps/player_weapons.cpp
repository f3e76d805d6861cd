/*
 * Keeps at most one weapon object of an ordered list active and moves between slots in timed
 * switches. SelectWeapon only notes a pending slot and a start time; Update activates that slot at
 * half the switch time and closes the switch at the full time. Dropping and taking weapons change
 * the haveWeapon flags, recount the total and then go through the same selection. Awake has to
 * find the player first, because without an input record Update still finishes a running switch
 * but reads no keys.
 */
#include "host/kits/fps/player_weapons.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/kits/fps/weapon_effects.h"
#include "host/math/quaternion.h"

namespace host {

FPSWalker* PlayerWeapons::walker() const { return walker_.get(); }
Ironsights* PlayerWeapons::ironsights() const { return ironsights_.get(); }
WeaponEffects* PlayerWeapons::effects() const { return effects_.get(); }

void PlayerWeapons::Awake() {
    if (!playerObj) {
        // The search begins at this object itself, so an input record here wins over one further
        // up.
        for (Transform* t = &transform(); t; t = t->parent())
            if (InterfaceRef<FpsInput>::on(t->gameObject())) {
                playerObj = Ref<GameObject>(&t->gameObject());
                break;
            }
    }
    if (playerObj) {
        input_ = InterfaceRef<FpsInput>::on(*playerObj);
        walker_ = playerObj->GetComponent<FPSWalker>();
        ironsights_ = playerObj->GetComponent<Ironsights>();
    }
    effects_ = GetComponent<WeaponEffects>();
}

void PlayerWeapons::Start() {
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (weaponOrder[i]) weaponOrder[i]->SetActive(false);
    totalWeapons = countWeapons();
    // The inner max keeps the upper bound at 0 for an empty list; std::clamp needs a high bound
    // that is not below the low one.
    int first = std::clamp(firstWeapon, 0, std::max(0, int(weaponOrder.size()) - 1));
    // The configured slot may be empty or hold a weapon that is not carried; then the next carried
    // one is taken.
    if (!weaponAt(first) || !weaponAt(first)->haveWeapon) first = step(first, 1);
    activate(first);
}

// Null for an index outside the list or an empty entry, so callers may pass -1 or an unchecked
// slot.
WeaponBehavior* PlayerWeapons::weaponAt(int slot) const {
    if (slot < 0 || slot >= int(weaponOrder.size()) || !weaponOrder[slot]) return nullptr;
    return weaponOrder[slot]->GetComponent<WeaponBehavior>().get();
}

int PlayerWeapons::countWeapons() const {
    int n = 0;
    for (int i = 0; i < int(weaponOrder.size()); ++i)
        if (WeaponBehavior* w = weaponAt(i); w && w->haveWeapon && w->addsToTotalWeaps) ++n;
    return n;
}

// Leaves only the given slot's object active; -1 matches no slot and turns them all off. The
// shared counters are set here at once instead of waiting for the new weapon to publish them.
void PlayerWeapons::activate(int slot) {
    for (int i = 0; i < int(weaponOrder.size()); ++i)
        if (weaponOrder[i]) weaponOrder[i]->SetActive(i == slot);
    currentWeapon = slot;
    WeaponBehavior* w = weaponAt(slot);
    CurrentWeaponBehaviorComponent = Ref<WeaponBehavior>(w);
    if (w) {
        WeaponBehavior::show = w->haveWeapon && !w->unarmed;
        WeaponBehavior::bultsleft = w->unarmed ? 0 : w->bulletsLeft;
        WeaponBehavior::ammoleft = w->unarmed ? 0 : w->ammo;
    }
}

// The next carried slot from `from` in `direction`, wrapping; `from` itself when none other.
int PlayerWeapons::step(int from, int direction) const {
    int n = int(weaponOrder.size());
    for (int i = 1; i <= n; ++i) {
        // The second modulo keeps the index from going negative: from slot 0 with direction -1 and
        // n 5, (-1 + 5) % 5 gives 4. At i == n the starting slot itself is tested.
        int slot = ((from + direction * i) % n + n) % n;
        if (WeaponBehavior* w = weaponAt(slot); w && w->haveWeapon) return slot;
    }
    return from;
}

float PlayerWeapons::switchDip() const {
    if (!switching || switchTime <= 0) return 0;
    float t = (Time::time() - switchStart_) / switchTime;
    // Rises to 1 at half time and falls again: t 0.25 and 0.75 both give 0.5. The peak coincides
    // with the moment Update swaps the objects.
    return t < 0.5f ? t * 2 : std::max(0.0f, 2 - t * 2);
}

bool PlayerWeapons::SelectWeapon(int slot) {
    WeaponBehavior* w = weaponAt(slot);
    if (!w || !w->haveWeapon) return false;
    // During a switch the current slot is accepted, which lets the player turn back to it.
    if (slot == currentWeapon && !switching) return false;
    // Ends an unfinished reload of the weapon being put away; rounds not yet moved stay in
    // reserve.
    if (WeaponBehavior* cur = weaponAt(currentWeapon)) cur->reloading = false;
    pendingWeapon_ = slot;
    switching = true;
    swapped_ = false;
    switchStart_ = Time::time();
    // With no switch time the change is complete before this call returns.
    if (switchTime <= 0) finishSwitch();
    return true;
}

// Activates the pending slot itself, because a switch of zero length has no halfway step in
// Update.
void PlayerWeapons::finishSwitch() {
    if (pendingWeapon_ >= 0) activate(pendingWeapon_);
    pendingWeapon_ = -1;
    switching = false;
}

// During a switch the step counts from the pending slot, so quick presses add up instead of
// choosing the same neighbour again.
void PlayerWeapons::SelectNextWeapon() { SelectWeapon(step(switching ? pendingWeapon_ : currentWeapon, 1)); }
void PlayerWeapons::SelectPreviousWeapon() {
    SelectWeapon(step(switching ? pendingWeapon_ : currentWeapon, -1));
}

void PlayerWeapons::HolsterWeapon() {
    for (int i = 0; i < int(weaponOrder.size()); ++i)
        if (WeaponBehavior* w = weaponAt(i); w && w->unarmed && w->haveWeapon) {
            SelectWeapon(i);
            return;
        }
}

void PlayerWeapons::DropWeapon() {
    WeaponBehavior* w = weaponAt(currentWeapon);
    if (!w || w->unarmed || !w->haveWeapon || switching) return;
    if (w->weaponDropObj) {
        Transform& from = playerObj ? playerObj->transform() : transform();
        Vector3 at = from.position() + from.forward() * dropDistance + Vector3(0, 1.0f, 0);
        Instantiate(w->weaponDropObj, at, from.rotation());
    }
    // A duplicating weapon leaves its pickup behind and stays carried.
    if (!w->dropWillDupe) w->haveWeapon = false;
    totalWeapons = countWeapons();
    int next = step(currentWeapon, -1);
    if (next == currentWeapon) {
        activate(-1); // nothing left to hold
        return;
    }
    SelectWeapon(next);
}

bool PlayerWeapons::GiveWeapon(int slot) {
    WeaponBehavior* w = weaponAt(slot);
    if (!w) {
        log::warnf("PlayerWeapons on '{}': a pickup names weapon slot {}, which is not in weaponOrder",
                   name(), slot);
        return false;
    }
    if (w->haveWeapon) return false;
    if (w->addsToTotalWeaps && full()) {
        // Full: the selected weapon goes to the ground in exchange.
        WeaponBehavior* cur = weaponAt(currentWeapon);
        // Giving up an unarmed or uncounted weapon would free no place, so the pickup is refused
        // before anything changes.
        if (!cur || cur->unarmed || !cur->addsToTotalWeaps) return false;
        if (cur->weaponDropObj) {
            Transform& from = playerObj ? playerObj->transform() : transform();
            Instantiate(cur->weaponDropObj,
                        from.position() + from.forward() * dropDistance + Vector3(0, 1.0f, 0),
                        from.rotation());
        }
        cur->haveWeapon = false;
    }
    w->haveWeapon = true;
    totalWeapons = countWeapons();
    SelectWeapon(slot);
    return true;
}

void PlayerWeapons::Update() {
    if (switching) {
        float t = Time::time() - switchStart_;
        // swapped_ limits the halfway swap to once per switch; SelectWeapon clears it.
        if (!swapped_ && t >= switchTime * 0.5f) {
            swapped_ = true;
            if (pendingWeapon_ >= 0) activate(pendingWeapon_); // the new weapon comes up from below
        }
        if (t >= switchTime) finishSwitch();
    }
    // Pausing blocks only the keys; the switch above has already been advanced by game time.
    if (FpsShared::gamePaused) return;
    FpsInput* in = input_.get();
    if (!in) return;
    const bool numbered[10] = {in->selectWeap0Press, in->selectWeap1Press, in->selectWeap2Press,
                               in->selectWeap3Press, in->selectWeap4Press, in->selectWeap5Press,
                               in->selectWeap6Press, in->selectWeap7Press, in->selectWeap8Press,
                               in->selectWeap9Press};
    // Each later call replaces the pending slot, so of several numbers pressed in one frame the
    // highest carried slot wins.
    for (int n = 0; n < 10; ++n)
        if (numbered[n]) SelectWeapon(n);
    if (in->selectNextPress || in->mouseWheel > 0.01f) SelectNextWeapon();
    if (in->selectPrevPress || in->mouseWheel < -0.01f) SelectPreviousWeapon();
    if (in->holsterPress) HolsterWeapon();
    if (in->dropPress) DropWeapon();
}

} // namespace host
