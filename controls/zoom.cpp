/*
 * Measures how far the pointer turns around the object while it is dragged, by comparing its angle
 * at each drag event with the one stored at the event before, and logs the difference.
 */
#include "controls/zoom.h"

#include <cmath>

#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/input/input.h"
#include "host/math/mathf.h"
#include "host/render/camera.h"

namespace game {

// A rising angle gives a negative result: from 10 to 30 degrees reads -20. Taking the shortest way
// round keeps a crossing of the ±180 seam small.
float zoom::turn(float current, float previous) { return host::Mathf::DeltaAngle(current, previous); }

float zoom::pointerAngle() const {
    host::Ref<host::Camera> camera = host::Camera::main();
    if (!camera) return 0;
    const host::Vector3 knob = transform().position();
    const host::Vector3 pointer = host::Input::mousePosition();
    // Measured along world z, so it is the distance in front of the camera only while the camera
    // looks along +z.
    const float depth = knob.z - camera->transform().position().z;
    const host::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
    return std::atan2(world.y - knob.y, world.x - knob.x) * host::Mathf::Rad2Deg;
}

void zoom::OnMouseDown() {
    if (!host::Camera::main() && !warned_) {
        host::log::warnf("zoom on \"{}\": no main camera to see the pointer through", gameObject().name);
        warned_ = true;
    }
    // Without this the first drag event would measure from wherever the last drag ended.
    startAngle = pointerAngle();
}

void zoom::OnMouseDrag() {
    const float angle = pointerAngle();
    host::log::infof("Delta angle: {}", turn(angle, startAngle));
    startAngle = angle;
}

} // namespace game
