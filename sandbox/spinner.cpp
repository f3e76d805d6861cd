/*
 * Rotates by degrees per second times frame time, so the speed does not depend on the frame rate.
 */
#include "sandbox/spinner.h"

#include "host/core/time.h"

namespace sandbox {

void Spinner::Update() { transform().Rotate(axis, degreesPerSecond * host::Time::deltaTime()); }

} // namespace sandbox
