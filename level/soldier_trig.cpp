/*
 * Filters entries by the "Player" tag and passes the wired soldier, if there is one, to
 * level::alertSoldier.
 */
#include "level/soldier_trig.h"

#include "host/core/log.h"
#include "host/physics/collider.h"
#include "level/alert_soldier.h"

namespace game {

void soldierTrig::OnTriggerEnter(host::Collider& other) {
    if (!other.CompareTag("Player")) return;
    host::log::info(other.tag() + "Entered");
    if (soldTrig) level::alertSoldier(*soldTrig, kAlertRange, *this);
}

} // namespace game
