#pragma once
// The waypoint kit's entry points for the app: named paths of child markers and the mover that
// follows them.
namespace host {

class World;

// WaypointPath and WaypointMover; idempotent.
void registerWaypointTypes();
// The path registry of the World (made on first use anyway; installing it early is harmless).
void installWaypoints(World& world);

} // namespace host
