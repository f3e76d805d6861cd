/*
 * Start finds the player's footsteps once and both trigger handlers reuse them; without them the
 * soldier is still alerted.
 */
#include "level/slow_movement.h"

#include "host/core/log.h"
#include "host/kits/fps/footsteps.h"
#include "host/physics/collider.h"
#include "level/alert_soldier.h"

namespace game {

void SlowMovement::Start() {
    if (fps) footsteps_ = fps->GetComponent<host::Footsteps>();
    // Reached both when no player is wired and when the player lacks the component.
    if (!footsteps_) host::log::warnf("SlowMovement on '{}': no footsteps on the player", gameObject().name);
}

void SlowMovement::OnTriggerEnter(host::Collider& other) {
    if (other.CompareTag("Player") && enemy1) level::alertSoldier(*enemy1, kAlertRange, *this);
    // Any walker changes the ground's loudness, not only the player.
    if (footsteps_) footsteps_->dirtStepVol = kLoudStepVolume;
}

// Leaving resets only the loudness; the soldier keeps his 60 m ranges.
void SlowMovement::OnTriggerExit(host::Collider& other) {
    if (other.CompareTag("Player") && footsteps_) footsteps_->dirtStepVol = kQuietStepVolume;
}

} // namespace game
