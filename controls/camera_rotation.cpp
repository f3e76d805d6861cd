/*
 * Orbits the object around its target: Start takes the two angles from the placed rotation, and
 * LateUpdate then advances them and derives rotation and position from angles and distance.
 */
#include "controls/camera_rotation.h"

#include "controls/mouse_lock.h"
#include "host/input/input.h"
#include "host/math/mathf.h"
#include "host/physics/rigidbody.h"
#include "mission/game_manager.h"

namespace game {

void CameraRotation::Start() {
    const host::Vector3 angles = transform().eulerAngles();
    x = angles.y;
    y = angles.x;
    distanceCurrent = distanceInitial;
    if (auto body = GetComponent<host::Rigidbody>()) body->setFreezeRotation(true);
}

void CameraRotation::LateUpdate() {
    if (GameManager::isPause || !target) return;
    // A fixed step per frame: the circling speed follows the frame rate.
    x += right ? 0.1f : -0.1f;
    // The initial distance of 12.5 lies below the default minimum of 150, so the first unpaused
    // frame with a target moves it to 150.
    distanceCurrent = host::Mathf::Clamp(distanceCurrent - host::Input::GetAxis("Mouse ScrollWheel"),
                                         distanceMin, distanceMax);
    y = MouseLock::ClampAngle(y, float(yMinLimit), float(yMaxLimit));
    const host::Quaternion rotation = host::Quaternion::Euler(y, x, 0);
    const host::Vector3 position = rotation * host::Vector3(0, 0, -distanceCurrent) + target->position();
    transform().setRotation(rotation);
    transform().setPosition(position);
}

} // namespace game
