// The soldier's rounds: walking its waypoint route up and down by number, or standing watch at
// its post; both look for the player every 0.75 s and attack when they see them.
#include "host/core/time.h"
#include "host/core/transform.h"
#include "npc/ai.h"
#include "npc/auto_way_point.h"

namespace game {

bool AI::isLastWaypoint(const AutoWayPoint& w) const { return w.waypointNumber == int(w.connected.size()); }

host::Ref<AutoWayPoint> AI::PickNextWaypoint(const host::Ref<AutoWayPoint>& current) {
    if (!current) return current;
    int wanted;
    if (!countBackwards_) {
        if (isLastWaypoint(*current)) {
            wanted = current->waypointNumber - 1;
            countBackwards_ = true;
        } else {
            wanted = current->waypointNumber + 1;
        }
    } else if (current->waypointNumber == 1) {
        wanted = 2;
        countBackwards_ = false;
    } else {
        wanted = current->waypointNumber - 1;
    }
    for (auto it = current->connected.rbegin(); it != current->connected.rend(); ++it)
        if (*it && (*it)->waypointNumber == wanted) return *it;
    return current; // no neighbour with that number: stay near this one
}

host::Sequence AI::StandWatch() {
    for (;;) {
        mode_ = Mode::Watching;
        crossFade("idle");
        if (grounded()) {
            // Without a target there is nothing to look for.
            if (target && host::Time::time() > lastSearchTime_ + kSightCheckSeconds) {
                lastSearchTime_ = host::Time::time();
                if (CanSeeTarget()) co_await AttackPlayer();
            }
        } else {
            fallWhenAirborne();
        }
        co_await host::WaitForFixedUpdate{};
    }
}

host::Sequence AI::Patrol() {
    if (!curWayPoint) {
        co_await StandWatch();
        co_return;
    }
    for (;;) {
        mode_ = Mode::Patrolling;
        if (!curWayPoint) { // the waypoint went away under it
            co_await StandWatch();
            co_return;
        }
        const host::Vector3 waypoint = curWayPoint->transform().position();
        const float d = host::Vector3::Distance(transform().position(), waypoint);
        if (isLastWaypoint(*curWayPoint) && patrolOnce) {
            if (d < pickNextWaypointDistance_) {
                co_await StandWatch();
                co_return;
            }
        } else if (d < pickNextWaypointDistance_) {
            curWayPoint = PickNextWaypoint(curWayPoint); // this pass still walks to the old spot
        }
        if (!grounded()) {
            fallWhenAirborne();
        } else if (target && host::Time::time() > lastSearchTime_ + kSightCheckSeconds) {
            lastSearchTime_ = host::Time::time();
            if (CanSeeTarget()) co_await AttackPlayer();
        }
        speedAmt_ = walkOnPatrol ? walkSpeed : runSpeed;
        MoveTowards(waypoint);
        co_await host::WaitForFixedUpdate{};
    }
}

} // namespace game
