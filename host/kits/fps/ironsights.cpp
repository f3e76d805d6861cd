/*
 * Turns the zoom input and the walker's movement into a camera field of view and a place for the
 * view model. Each frame updateZoom decides whether the player is aiming, zoomAmount moves towards
 * that answer, and its eased value drives both cameras and, in placeGun, the weapon. placeGun adds
 * aim, bob, sway and lowering to the rest pose recorded by Start, so these offsets do not pile up
 * from frame to frame.
 */
#include "host/kits/fps/ironsights.h"

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/player_weapons.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"
#include "host/render/camera.h"

namespace host {

namespace {
constexpr float kTapSeconds = 0.4f;   // a zoom press shorter than this toggles (zoom mode 2)
constexpr float kSwitchDrop = 0.35f;  // metres the view model sinks while switching
constexpr float kLoweredDrop = 0.22f; // metres it sinks while sprinting, swimming or carrying
constexpr float kReloadDrop = 0.03f;
constexpr float kReloadTiltDegrees = 28; // the weapon rolls over to bring its magazine into view
constexpr float kJumpDipScale = 1.0f;    // metres of dip per unit of jumpAmt
constexpr float kGunBlendPerSecond = 10; // how quickly the view model follows its target place
constexpr float kSwayReturn = 8;         // 1/s
constexpr float kMaxSway = 0.04f;        // metres
} // namespace

void Ironsights::Awake() {
    input_ = InterfaceRef<FpsInput>::on(gameObject());
    player_ = InterfaceRef<FpsPlayerTarget>::on(gameObject());
    walker_ = GetComponent<FPSWalker>();
}

void Ironsights::Start() {
    if (gunObj) {
        gunRest_ = gunObj->transform().localPosition();
        gunRestRotation_ = gunObj->transform().localRotation();
        weapons_ = gunObj->GetComponentInChildren<PlayerWeapons>(true);
    }
    if (!weapons_) weapons_ = gameObject().GetComponentInChildren<PlayerWeapons>(true);
}

float Ironsights::targetFov() const {
    WeaponBehavior* w = weapons_ ? weapons_->CurrentWeaponBehaviorComponent.get() : nullptr;
    return w && w->canZoom ? w->zoomFOV : defaultFov;
}

void Ironsights::updateZoom(WeaponBehavior* weapon, FPSWalker* walker) {
    if (player_) {
        // A zoom state reported by the player overrides the input and all the checks below.
        if (auto state = player_->zoomState()) {
            zoomed = *state;
            return;
        }
    }
    FpsInput* in = input_.get();
    bool held = in && in->zoomHold;
    bool may = weapon && weapon->canZoom && !reloading &&
               !(walker && (walker->proneMove || walker->hideWeapon)) && !(weapons_ && weapons_->switching);
    float now = Time::time();
    bool pressed = held && !zoomWasHeld_;
    bool released = !held && zoomWasHeld_;
    // Recorded before the early return, so a button held through a reload is no new press
    // afterwards: mode 0 zooms again by itself, while modes 1 and 2 wait for another press.
    zoomWasHeld_ = held;
    if (!may) {
        zoomed = false;
        return;
    }
    switch (zoomMode) {
    case 0:
        zoomed = held;
        break;
    case 1:
        if (pressed) zoomed = !zoomed;
        break;
    default:
        // From unzoomed, a press released after 0.2 s leaves the zoom on, and one released after 1
        // s ends it. A press while zoomed clears zoomedByPress_, so its release changes nothing.
        if (pressed) {
            zoomPressTime_ = now;
            zoomedByPress_ = !zoomed;
            zoomed = true;
            if (!zoomedByPress_) zoomed = false; // a press while zoomed ends it
        }
        // A long press aims only while held; a tap leaves the zoom on.
        if (released && zoomedByPress_ && now - zoomPressTime_ > kTapSeconds * Time::timeScale())
            zoomed = false;
        break;
    }
}

void Ironsights::Update() {
    if (FpsShared::gamePaused) return;
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    if (!walker_) walker_ = GetComponent<FPSWalker>();
    FPSWalker* walker = walker_.get();
    WeaponBehavior* weapon = weapons_ ? weapons_->CurrentWeaponBehaviorComponent.get() : nullptr;
    // Must be set before updateZoom, which refuses to aim during a reload.
    reloading = weapon && weapon->reloading;
    updateZoom(weapon, walker);

    zoomAmount = Mathf::MoveTowards(zoomAmount, zoomed ? 1.0f : 0.0f, zoomSpeed * dt);
    // Eases both ends of the blend: 0.25 becomes about 0.16, while 0.5 stays 0.5.
    float smooth = zoomAmount * zoomAmount * (3 - 2 * zoomAmount);
    float fov = Mathf::Lerp(defaultFov, targetFov(), smooth);
    if (Ref<Camera> cam = Camera::main()) cam->fieldOfView = fov;
    if (weaponCamObj)
        if (Ref<Camera> wc = weaponCamObj->GetComponent<Camera>())
            wc->fieldOfView = Mathf::Lerp(weaponCamFov, weaponCamFov * 0.8f, smooth);
    placeGun(weapon, walker, dt);
}

void Ironsights::placeGun(WeaponBehavior* weapon, FPSWalker* walker, float dt) {
    float smooth = zoomAmount * zoomAmount * (3 - 2 * zoomAmount);
    // Head bob and view-model bob run on the distance walked, so they keep step at any speed.
    float speed = walker && walker->grounded ? walker->speed() : 0;
    // The phase makes one turn per strideLength: 4 m/s over 1.6 m is 2.5 cycles a second. In the
    // air speed is 0, so the phase waits.
    bobPhase_ = Mathf::Repeat(bobPhase_ + speed * dt / strideLength * 2 * Mathf::PI, 2 * Mathf::PI);
    float walkRef = walker && walker->walkSpeed > 0 ? walker->walkSpeed : 4.0f;
    float bobScale = Mathf::Clamp(speed / walkRef, 0.0f, 1.6f) * (1 - 0.85f * zoomAmount);
    // Pitch runs at twice the phase and roll at the phase itself, so the head nods twice per
    // cycle. Set before the gunObj check, so the angles exist without a view model too.
    bobAngles = {std::sin(bobPhase_ * 2) * headBobDegrees * bobScale, 0,
                 std::sin(bobPhase_) * headBobDegrees * 0.6f * bobScale};
    if (!gunObj) return;

    // Sway: the view model lags behind the look a little.
    Ref<Camera> cam = Camera::main();
    if (cam) {
        Vector3 e = cam->transform().eulerAngles();
        // The first frame has no earlier look to compare with; without the flag the whole yaw
        // would count as a turn. DeltaAngle reads 359 to 1 degree as 2, not -358.
        if (haveLastLook_) {
            float dy = Mathf::DeltaAngle(lastYaw_, e.y), dp = Mathf::DeltaAngle(lastPitch_, e.x);
            swayOffset_ = swayOffset_ - Vector3(dy, -dp, 0) * swayAmount * (1 - 0.8f * zoomAmount);
        }
        lastYaw_ = e.y, lastPitch_ = e.x, haveLastLook_ = true;
    }
    // Exponential decay fades the sway equally fast at any frame rate.
    swayOffset_ = swayOffset_ * std::exp(-kSwayReturn * dt);
    if (swayOffset_.magnitude() > kMaxSway) swayOffset_ = swayOffset_.normalized() * kMaxSway;

    Vector3 bob{std::sin(bobPhase_) * bobAmount * bobScale,
                -std::fabs(std::cos(bobPhase_)) * bobAmount * bobScale, 0};
    // The lowerings add up: a reload with the weapon already lowered sinks it 0.22 + 0.03 = 0.25
    // m.
    float drop = (weapons_ ? weapons_->switchDip() * kSwitchDrop : 0) +
                 (walker && walker->hideWeapon ? kLoweredDrop : 0) + (reloading ? kReloadDrop : 0) +
                 jumpAmt * kJumpDipScale;
    Vector3 aim = weapon ? weapon->zoomPosition * smooth : Vector3::zero();
    Vector3 target = gunRest_ + aim + bob + swayOffset_ + Vector3(0, -drop, 0);
    Transform& g = gunObj->transform();
    // Covers part of the gap each frame, about a sixth at 60 frames a second, which smooths drops
    // that switch on within a single frame.
    g.setLocalPosition(Vector3::Lerp(g.localPosition(), target, kGunBlendPerSecond * dt));
    Quaternion tilt = Quaternion::Euler(reloading ? -8.0f : 0.0f, 0, reloading ? kReloadTiltDegrees : 0.0f);
    g.setLocalRotation(
        Quaternion::Slerp(g.localRotation(), gunRestRotation_ * tilt, kGunBlendPerSecond * dt));
}

} // namespace host
