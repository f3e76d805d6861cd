#pragma once
// The flight step shared by the troop helicopter's arrival and departure legs.
#include "host/math/vector.h"

namespace game::air {

// One frame of flight toward `goal`: on each axis the smaller signed value of the fraction dt of
// the remaining offset and the unit direction scaled by maxSpeed × dt. Where the goal lies in
// the positive direction that is the shorter step, where it lies in the negative direction the
// longer one; either way the helicopter closes in and hovers at the goal.
inline host::Vector3 flightStep(host::Vector3 position, host::Vector3 goal, float maxSpeed, float dt) {
    const host::Vector3 offset = goal - position;
    const host::Vector3 fraction = offset * dt;
    const host::Vector3 capped = offset.normalized() * maxSpeed * dt;
    return position + host::Vector3::Min(fraction, capped);
}

} // namespace game::air
