/*
 * Writes one range into all three senses of the AI component on the soldier; the new values stay
 * in force, as no earlier range is remembered.
 */
#include "level/alert_soldier.h"

#include "host/core/log.h"
#include "npc/ai.h"

namespace game::level {

void alertSoldier(host::GameObject& soldier, float range, const host::Component& caller) {
    auto ai = soldier.GetComponent<AI>();
    if (!ai) {
        host::log::warnf("{} on '{}': '{}' has no AI to alert", caller.type().name, caller.gameObject().name,
                         soldier.name);
        return;
    }
    ai->attackRange = range;
    ai->listenRange = range;
    ai->shootRange = range;
}

} // namespace game::level
