/*
 * Update reads the controls and moves the camera once a frame, while FixedUpdate spends the latest
 * tilt once a physics step, so one reading may serve several steps or none. Body and camera are
 * each optional, and a missing one stops only its own half.
 */
#include "level/ball_move.h"

#include "host/core/time.h"
#include "host/kits/touch/touch_controls.h"
#include "host/physics/rigidbody.h"
#include "host/render/camera.h"

namespace game {

void BallMove::Awake() {
    body_ = GetComponent<host::Rigidbody>();
    if (body_) body_->setMaxAngularVelocity(kMaxAngularVelocity);
    if (auto cam = host::Camera::main()) camera_ = host::Ref<host::Transform>(&cam->transform());
}

void BallMove::Update() {
    using host::TouchControls;
    tilt.x = TouchControls::GetAxis("Tilt", "Forward") + TouchControls::GetAxis("dPad", "Horizontal");
    tilt.z = TouchControls::GetAxis("dPad", "Vertical") - TouchControls::GetAxis("Tilt", "Sideways");
    // A camera that woke after the ball is picked up on the first frame it is there.
    if (!camera_)
        if (auto cam = host::Camera::main()) camera_ = host::Ref<host::Transform>(&cam->transform());
    if (!camera_) return;
    const host::Vector3 ball = transform().position();
    camera_->setPosition({ball.x, camera_->position().y, ball.z - kCameraBehind});
}

void BallMove::FixedUpdate() {
    // Scaling by the step length keeps the push per second independent of the step rate: tilt 1 at
    // a 0.02 s step gives 5 * 0.02 = 0.1.
    if (body_)
        body_->AddForce(tilt * (kImpulsePerTilt * host::Time::fixedDeltaTime()), host::ForceMode::Impulse);
}

} // namespace game
