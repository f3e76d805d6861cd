#include "npc/auto_way_point.h"

#include "host/core/time.h"
#include "host/core/world.h"
#include "host/physics/physics.h"

namespace game {

void AutoWayPoint::Reflect(host::TypeBuilder<AutoWayPoint>& t) {
    t.field("connected", &AutoWayPoint::connected);
    t.field("waypointGroup", &AutoWayPoint::waypointGroup);
    t.field("waypointNumber", &AutoWayPoint::waypointNumber);
    t.method("RebuildWaypointList", &AutoWayPoint::RebuildWaypointList);
    t.method("UpdateWaypoints", &AutoWayPoint::UpdateWaypoints);
    t.method("RecalculateConnectedWaypoints", &AutoWayPoint::RecalculateConnectedWaypoints);
}

// Every waypoint of a freshly loaded scene starts in the same frame, after all of the scene's
// objects (and their colliders) are awake: one rebuild then serves them all. A waypoint spawned
// later starts in a later frame and rebuilds the graph with itself in it.
void AutoWayPoint::Start() {
    const long frame = host::Time::frameCount();
    if (builtInFrame_ == frame) return;
    builtInFrame_ = frame;
    RebuildWaypointList();
}

void AutoWayPoint::RebuildWaypointList() {
    waypointsObj = host::FindObjectsOfType<AutoWayPoint>();
    for (auto it = waypointsObj.rbegin(); it != waypointsObj.rend(); ++it)
        if (*it) (*it)->RecalculateConnectedWaypoints();
}

void AutoWayPoint::RecalculateConnectedWaypoints() {
    connected.clear();
    const host::Vector3 here = transform().position();
    for (auto it = waypointsObj.rbegin(); it != waypointsObj.rend(); ++it) {
        const host::Ref<AutoWayPoint>& w = *it;
        // The group test is the cheap one; other routes cost no capsule test.
        if (!w || w->waypointGroup != waypointGroup) continue;
        if (pathIsClear(here, w->transform().position())) connected.push_back(w);
    }
}

bool AutoWayPoint::pathIsClear(host::Vector3 from, host::Vector3 to) {
    return !host::Physics::CheckCapsule(from, to, kLineOfSightCapsuleRadius, capsuleMask);
}

host::Ref<AutoWayPoint> AutoWayPoint::FindClosest(host::Vector3 position, int waypointsToFollow) const {
    float best = kFindClosestRange;
    host::Ref<AutoWayPoint> answer;
    for (auto it = connected.rbegin(); it != connected.rend(); ++it) {
        const host::Ref<AutoWayPoint>& w = *it;
        if (!w) continue; // a waypoint destroyed since the graph was built
        const float d = host::Vector3::Distance(w->transform().position(), position);
        if (d < best && w->waypointGroup == waypointsToFollow) {
            answer = w;
            best = d;
        }
    }
    return answer;
}

} // namespace game
