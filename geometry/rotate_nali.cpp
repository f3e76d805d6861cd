#include "geometry/rotate_nali.h"

#include <algorithm>

#include "host/core/time.h"
#include "host/core/transform.h"

namespace game {

void RotateNali::Start() { speed = 0; }

void RotateNali::Update() {
    const float angle = speed * host::Time::deltaTime();
    transform().Rotate(host::Vector3(0, reverse ? -angle : angle, 0));
    // The slow-down is per frame, not per second.
    speed = std::max(speed - 10, 0.0f);
}

} // namespace game
