/*
 * Turns smoothed look input into yaw and pitch and writes them as rotations. The recoil kick is
 * kept apart as an offset that decays, and apply adds it only to what is shown, so the aim returns
 * to where it was. SetLook and Kick call apply at once; Update does so on each playing frame.
 */
#include "host/kits/fps/smooth_mouse_look.h"

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/input/input.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"

namespace host {

void SmoothMouseLook::Start() {
    if (!playerObj) {
        for (Transform* t = transform().parent(); t; t = t->parent())
            if (InterfaceRef<FpsInput>::on(t->gameObject())) {
                playerObj = Ref<GameObject>(&t->gameObject());
                break;
            }
    }
    if (playerObj) input_ = InterfaceRef<FpsInput>::on(*playerObj);
    if (!input_) input_ = InterfaceRef<FpsInput>::inParents(gameObject());
    Vector3 e = (playerObj ? playerObj->transform() : transform()).eulerAngles();
    yaw = e.y;
    // Brings the angle into a signed range and flips it: 350 becomes -10, then a pitch of 10,
    // looking up.
    pitch = -Mathf::DeltaAngle(0, transform().eulerAngles().x);
}

void SmoothMouseLook::SetLook(float yawDegrees, float pitchDegrees) {
    yaw = yawDegrees;
    pitch = Mathf::Clamp(pitchDegrees, minimumY, maximumY);
    // Drops leftover smoothed input, which would otherwise carry the view on past the angles just
    // set.
    smoothX_ = smoothY_ = 0;
    apply();
}

void SmoothMouseLook::Kick(float pitchDegrees, float yawDegrees) {
    kickPitch_ += pitchDegrees;
    kickYaw_ += yawDegrees;
    apply();
}

void SmoothMouseLook::apply() {
    // The sum is clamped because a kick near the limit could tilt the view beyond it.
    float shownPitch = Mathf::Clamp(pitch + kickPitch_, minimumY, maximumY);
    float shownYaw = yaw + kickYaw_;
    if (playerObj) playerObj->transform().setRotation(Quaternion::Euler(0, shownYaw, 0));
    // Set after the body, since turning an ancestor carries this object along.
    transform().setRotation(Quaternion::Euler(-shownPitch, shownYaw, 0));
}

void SmoothMouseLook::Update() {
    // The pointer is the look's while the level plays, and free for dialogs, pauses and touches.
    const bool playing = !FpsShared::gamePaused && Time::timeScale() > 0;
    if (lockPointer) Input::setPointerLocked(playing && Input::touchCount() == 0);
    if (!playing) return;
    // Unscaled time keeps the look at its normal speed in slow motion.
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    FpsInput* in = input_.get();
    float rawX = in ? in->lookX : 0, rawY = in ? in->lookY : 0;
    // The share of the gap closed depends on elapsed time, not on frame count: with dt equal to
    // smoothing it is 1 - 1/e, about 63 percent.
    float k = smoothing > 0 ? 1.0f - std::exp(-dt / smoothing) : 1.0f;
    smoothX_ += (rawX - smoothX_) * k;
    smoothY_ += (rawY - smoothY_) * k;
    float scale = sensitivity * degreesPerUnit;
    bool invert = invertY;
    yaw = Mathf::Repeat(yaw + smoothX_ * scale, 360.0f);
    pitch = Mathf::Clamp(pitch + (invert ? -smoothY_ : smoothY_) * scale, minimumY, maximumY);
    float settle = std::exp(-kickReturn * dt);
    kickPitch_ *= settle;
    kickYaw_ *= settle;
    apply();
}

void SmoothMouseLook::OnDisable() {
    if (lockPointer) Input::setPointerLocked(false);
}

} // namespace host
