/*
 * Places the camera at the player's eyes and composes its rotation from recoil, bob, lean and
 * strafe roll. Each frame LateUpdate follows the player's position, then eases the rotation toward
 * rest and adds that frame's angles, and last computes the landing dip, which goes to Ironsights
 * as jumpAmt instead of moving the camera. Follow position, smoothing time and dip state carry
 * over between frames. Missing player components are tolerated, and their share counts as zero or
 * is skipped.
 */
#include "fps/camera_kick.h"

#include <algorithm>
#include <limits>

#include "fps/fps_player.h"
#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/world_recenter.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"

namespace game {

using namespace host;

namespace {
constexpr float kRecenterSnapSeconds = 0.3f; // real seconds of snapping after a world shift
constexpr float kDisplacedSmoothSeconds = 0.025f;
constexpr float kSettleInSeconds = 1; // after a scene load the camera settles fast
constexpr float kSettleInReturnSpeed = 32, kReturnSpeed = 4;
// At 60 frames a second one frame counts as 75 / 60 = 1.25 kick steps, so the kick per second does
// not depend on the frame rate.
constexpr float kKickRateFrames = 75; // kick rates are per 1/75 s
constexpr float kLeanRollDegrees = 3;
constexpr float kGroundedFallMetres = 1.25f;
constexpr float kDipDivisor = 96, kZoomedDipDivisor = 192;
} // namespace

void CameraKick::Reflect(TypeBuilder<CameraKick>& t) {
    t.field("gun", &CameraKick::gun);
    t.field("playerObj", &CameraKick::playerObj);
    t.field("weaponObj", &CameraKick::weaponObj);
    t.field("CameraYawAmt", &CameraKick::CameraYawAmt);
    t.field("CameraPitchAmt", &CameraKick::CameraPitchAmt);
    t.field("CameraRollAmt", &CameraKick::CameraRollAmt);
    t.field("bobAngles", &CameraKick::bobAngles);
    t.field("dampOriginX", &CameraKick::dampOriginX);
    t.field("dampOriginY", &CameraKick::dampOriginY);
}

void CameraKick::Start() {
    if (!playerObj) return;
    FPSWalkerComponent = playerObj->GetComponent<FPSWalker>();
    IronsightsComponent = playerObj->GetComponent<Ironsights>();
    FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
    WorldRecenterComponent = playerObj->GetComponent<WorldRecenter>();
    // Start the follow where the player stands rather than swooping in from the origin.
    tempLerpPos_ = targetPos_ = playerObj->transform().position();
}

// Tells whether the player hangs where it normally does: at the scene root when the prefab root is
// removed or there is no recenter component, otherwise directly under the walker's mainObj.
// Dereferences playerObj, so the caller checks it first.
bool CameraKick::playerInNormalPlace() const {
    const Transform* parent = playerObj->transform().parent();
    bool rootless = !WorldRecenterComponent || WorldRecenterComponent->removePrefabRoot;
    if (rootless) return parent == nullptr;
    return FPSWalkerComponent && FPSWalkerComponent->mainObj &&
           parent == &FPSWalkerComponent->mainObj->transform();
}

void CameraKick::follow(float dt) {
    if (!playerObj) return;
    const Transform& player = playerObj->transform();
    // After a world shift the smoothed position would glide across the whole shift, so it is set
    // to the player's position for a while. Testing timeScale first avoids a division by zero.
    bool justRecentred =
        WorldRecenterComponent && Time::timeScale() > 0 &&
        Time::time() < WorldRecenterComponent->worldRecenterTime + kRecenterSnapSeconds / Time::timeScale();
    if (justRecentred) {
        tempLerpPos_ = targetPos_ = player.position();
    } else {
        // Despite its name, lerpSpeedAmt_ is a smoothing time in seconds: smaller means a tighter
        // follow. It changes by at most dt per frame, so switching between the two goals does not
        // jerk the camera.
        float goal = playerInNormalPlace() ? camSmoothSpeed_ : kDisplacedSmoothSeconds;
        lerpSpeedAmt_ = Mathf::MoveTowards(lerpSpeedAmt_, goal, dt);
        float lean = FPSWalkerComponent ? FPSWalkerComponent->leanPos : 0;
        targetPos_ = player.position() + player.right() * lean;
        tempLerpPos_ = Vector3::SmoothDamp(tempLerpPos_, targetPos_, dampVel_, lerpSpeedAmt_,
                                           std::numeric_limits<float>::infinity(), dt);
    }
    // The lean is part of the smoothed target, while the eye offsets and the stance drop are added
    // after smoothing and apply at once.
    Vector3 at = tempLerpPos_ + player.right() * dampOriginX + Vector3(0, dampOriginY - stanceDrop(), 0);
    Transform& cam = transform();
    // The parent goes first because moving it carries the camera along; the camera is then put at
    // the same world position.
    if (Transform* parent = cam.parent()) parent->setPosition(at);
    cam.setPosition(at);
}

// dampOriginY places the eyes of the standing player; crouching and going prone lower the body's
// height, and the eyes come down by as much.
float CameraKick::stanceDrop() const {
    if (!FPSWalkerComponent) return 0;
    const FPSWalker& w = *FPSWalkerComponent;
    // With a standing height of 2 and a current height of 1.2 the eyes come down 0.8. A body
    // taller than standing height gives 0, never a rise.
    return std::max(0.0f, w.standHeight + w.playerHeightMod - w.currentHeight());
}

void CameraKick::settleAndCompose(float dt) {
    returnSpeed_ = Time::timeSinceLevelLoad() < kSettleInSeconds ? kSettleInReturnSpeed : kReturnSpeed;
    bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
    if (IronsightsComponent)
        strafeRollAmt_ =
            sprinting ? IronsightsComponent->sprintStrafeRoll : IronsightsComponent->walkStrafeRoll;
    Transform& cam = transform();
    // Removes part of the rotation left from earlier frames before new angles are added. At 60
    // frames a second the share is 4 / 60, about 0.07, or about 0.53 in the first second after a
    // load.
    cam.setLocalRotation(Quaternion::Slerp(cam.localRotation(), Quaternion::identity(), dt * returnSpeed_));
    Vector3 e = cam.localEulerAngles();
    float leanAmt = FPSWalkerComponent ? FPSWalkerComponent->leanAmt : 0;
    float inputX = FPSWalkerComponent ? FPSWalkerComponent->inputX : 0;
    float frames = dt * kKickRateFrames;
    // Lean and strafe roll are scaled by the same dt * returnSpeed_ as the pull toward rest, so a
    // held lean settles near 3 degrees times leanAmt at either return speed. Kicks scale with
    // `frames`; bob angles are added as they are, once per frame.
    cam.setLocalEulerAngles(
        {e.x - bobAngles.x + CameraPitchAmt * frames, e.y + bobAngles.y + CameraYawAmt * frames,
         e.z - bobAngles.z + CameraRollAmt * frames - kLeanRollDegrees * leanAmt * dt * returnSpeed_ -
             inputX * strafeRollAmt_ * dt * returnSpeed_});
}

void CameraKick::landingDip(float dt) {
    float now = Time::time();
    landElapsedTime_ = now - landStartTime_;
    // Falls shorter than 1.25 still count as grounded, so walking down small steps does not
    // trigger a dip.
    bool grounded = FPSWalkerComponent && FPSWalkerComponent->fallingDistance < kGroundedFallMetres &&
                    !FPSWalkerComponent->jumping;
    if (grounded) {
        if (!landState_) {
            landStartTime_ = now;
            landState_ = true;
        }
    } else if (landState_ && landElapsedTime_ >= landTime_) {
        landState_ = false;
    }
    // The value runs down for the first half of landTime_ and back up for the second. With
    // landTime_ 0.4 and landAmt_ 24 it reaches -4.8, which gives a gunDown_ of -0.05, or -0.025
    // when zoomed. Setting it to 0 afterwards clears what uneven frame times leave over.
    if (landElapsedTime_ < landTime_)
        landValue_ += (landElapsedTime_ > landTime_ / 2 ? landAmt_ : -landAmt_) * dt;
    else
        landValue_ = 0;
    bool zoomedIn = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    gunDown_ = landValue_ / (zoomedIn ? kZoomedDipDivisor : kDipDivisor);
    if (IronsightsComponent) IronsightsComponent->jumpAmt = gunDown_;
}

void CameraKick::LateUpdate() {
    float dt = Time::deltaTime();
    if (FPSPlayer::gamePaused || dt <= 0) return;
    Ref<Animation> anim = GetComponent<Animation>();
    // settleAndCompose adds these amounts every frame, so a value left over with no clip playing
    // would keep turning the camera. They must be cleared before that call.
    if (!anim || !anim->isPlaying()) CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;
    follow(dt);
    settleAndCompose(dt);
    landingDip(dt);
}

} // namespace game
