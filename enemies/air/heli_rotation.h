#pragma once
// The orbiting helicopter: circles a pivot around the world down axis (clockwise seen from
// above, the opposite sense to an orbit about the up axis), and with the sound switch on
// restarts its own engine sound every frame.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace game {

class HeliRotation : public host::Behaviour {
public:
    static constexpr const char* typeName = "HeliRotation";
    static void Reflect(host::TypeBuilder<HeliRotation>& t) { t.field("position", &HeliRotation::position); }

    host::Vector3 position{}; // the pivot, in world coordinates

    void Update() override;
};

} // namespace game
