#include "npc/auto_way_point.h"

#include <vector>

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

// The capsule between two waypoints is the same whichever end it starts from, so each pair of a
// group is tested once and serves both lists; each list is then filled from the last waypoint of
// the shared list to the first, as RecalculateConnectedWaypoints fills it.
void AutoWayPoint::RebuildWaypointList() {
    waypointsObj = host::FindObjectsOfType<AutoWayPoint>();
    const size_t n = waypointsObj.size();
    std::vector<host::Vector3> at(n);
    for (size_t i = 0; i < n; ++i)
        if (waypointsObj[i]) at[i] = waypointsObj[i]->transform().position();
    std::vector<char> reaches(n * n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!waypointsObj[i]) continue;
        for (size_t j = i; j < n; ++j) {
            if (!waypointsObj[j] || waypointsObj[j]->waypointGroup != waypointsObj[i]->waypointGroup)
                continue;
            reaches[i * n + j] = reaches[j * n + i] = pathIsClear(at[i], at[j]);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (!waypointsObj[i]) continue;
        auto& list = waypointsObj[i]->connected;
        list.clear();
        for (size_t j = n; j-- > 0;)
            if (reaches[i * n + j]) list.push_back(waypointsObj[j]);
    }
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

// A line between the two that meets a blocker touches it inside the capsule, so a hit settles the
// question for the price of a ray; only a clear line needs the capsule test.
bool AutoWayPoint::pathIsClear(host::Vector3 from, host::Vector3 to) {
    if (host::Physics::Linecast(from, to, capsuleMask)) return false;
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
