#pragma once
// Sits on the insertion helicopter (or a part of it). When the helicopter reaches the marker
// tagged "s7" it turns onto the route "heli2", the camera's animator is told to "go", and the
// soldier riding along is swapped for the one that will jump: the rider stops animating, is
// left behind under this object's parent and hidden, and its replacement appears.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class ChangWaypointHeli : public host::Behaviour {
public:
    static constexpr const char* typeName = "ChangWaypointHeli";
    static void Reflect(host::TypeBuilder<ChangWaypointHeli>& t) {
        t.field("camAnim", &ChangWaypointHeli::camAnim);
        t.field("sold", &ChangWaypointHeli::sold);
        t.field("sold2", &ChangWaypointHeli::sold2);
        t.field("player", &ChangWaypointHeli::player);
    }

    static constexpr const char* kMarkerTag = "s7";
    static constexpr const char* kNextPath = "heli2";
    static constexpr const char* kCameraParameter = "go";

    host::Ref<host::GameObject> camAnim; // carries the camera's animator
    host::Ref<host::GameObject> sold;    // the soldier riding on the helicopter
    host::Ref<host::GameObject> sold2;   // the soldier who takes his place
    host::Ref<host::GameObject> player;  // wired in the levels, read by nothing

    void OnTriggerEnter(host::Collider& other) override;
};

} // namespace game
