#pragma once
// A waypoint of an NPC patrol route. Each waypoint belongs to a group (one route) and has a
// number along it; its `connected` list holds the waypoints of its own group that it reaches
// through free space (a thin capsule clear of the blocking layers), itself included when its own
// spot is free. A soldier walks a route by number through these lists.
//
// The graph is built once when a scene's waypoints start: the first of them to start rebuilds
// every list, one capsule test per pair of waypoints of a group (at most N × N for N waypoints). RebuildWaypointList and
// UpdateWaypoints rebuild it on demand, for a scene that adds or moves waypoints later.
#include <vector>

#include "host/core/game_object.h"
#include "host/core/layers.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace game {

class AutoWayPoint : public host::Behaviour {
public:
    static constexpr const char* typeName = "AutoWayPoint";
    static void Reflect(host::TypeBuilder<AutoWayPoint>& t);

    // Farther than this, a connected waypoint is never the closest.
    static constexpr float kFindClosestRange = 75;

    std::vector<host::Ref<AutoWayPoint>> connected;
    int waypointGroup = 0;
    int waypointNumber = 0; // counted from 1 along the route

    // Every waypoint of the scene, in creation order, as of the last rebuild.
    static inline std::vector<host::Ref<AutoWayPoint>> waypointsObj;
    static void ResetStatics() {
        waypointsObj.clear();
        builtInFrame_ = -1;
    }

    void Start() override;

    // Refill `waypointsObj` and recalculate every waypoint's `connected`.
    void RebuildWaypointList();
    void UpdateWaypoints() { RebuildWaypointList(); }
    // Recalculate this waypoint's `connected` against the current `waypointsObj`.
    void RecalculateConnectedWaypoints();
    // The nearest connected waypoint of group `waypointsToFollow` closer than 75 to `position`.
    host::Ref<AutoWayPoint> FindClosest(host::Vector3 position, int waypointsToFollow) const;

private:
    // Layers 1 and 3 block a connection.
    static constexpr host::LayerMask capsuleMask{10};
    static constexpr float kLineOfSightCapsuleRadius = 0.25f;
    // The frame whose starting waypoints have already had the graph built for them.
    static inline long builtInFrame_ = -1;

    static bool pathIsClear(host::Vector3 from, host::Vector3 to);
};

} // namespace game
