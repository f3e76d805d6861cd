/*
 * Turns two child objects by speed times frame time. A path that finds nothing skips that rotor,
 * and the other still turns.
 */
#include "sandbox/showroom_rotors.h"

#include "host/core/time.h"
#include "host/core/transform.h"

namespace sandbox {

void ShowroomRotors::Update() {
    float dt = host::Time::deltaTime();
    if (auto* main = transform().Find(mainRotor)) main->Rotate(host::Vector3::forward(), mainSpeed * dt);
    if (auto* tail = transform().Find(tailRotor)) tail->Rotate(host::Vector3::right(), tailSpeed * dt);
}

} // namespace sandbox
