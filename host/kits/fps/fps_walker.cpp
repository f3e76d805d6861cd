/*
 * Moves a first-person body through a character controller once per frame. Update turns the input
 * record into stance and sprint flags, fits the capsule and head to them, moves, then works out
 * water and carrying. The order matters: move needs the stance that updateStance settled, while
 * readInput works with the grounded, swimming and holdingObject values left by the frame before.
 * Height, vertical speed and the peak of the current fall carry over between frames, and the
 * trigger callbacks supply the water volume. Damage from falls and drowning goes out through the
 * player interface.
 */
#include "host/kits/fps/fps_walker.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/render/camera.h"

namespace host {

namespace {
constexpr float kStanceBlendPerSecond = 4.0f; // capsule heights change at this rate (m/s)
constexpr float kLeanPerSecond = 4.0f;        // lean amount change per second
constexpr float kGroundStickSpeed = 5.0f;     // m/s of downward pull that keeps the feet on slopes and steps
constexpr float kGroundProbe = 0.08f;         // metres below the feet that still count as standing
constexpr float kSwimSinkSpeed = 0.35f;       // drift down when no swim input is given
constexpr float kSwimVerticalBlend = 4.0f;    // how quickly swim strokes take hold (1/s)
constexpr float kHeadroomMargin = 0.05f;      // clearance needed above the head to stand up
constexpr float kSpeedBlendPerSecond = 12.0f; // speed changes between stances and sprint (m/s²)
} // namespace

void FPSWalker::Awake() {
    input_ = InterfaceRef<FpsInput>::on(gameObject());
    player_ = InterfaceRef<FpsPlayerTarget>::on(gameObject());
    controller_ = GetComponent<CharacterController>();
    height_ = standHeight + playerHeightMod;
    if (controller_) {
        controller_->setHeight(height_);
        controller_->setCenter({0, height_ * 0.5f, 0});
    }
    // grounded starts false, so the first landing is measured from this height and not from zero.
    airTop_ = transform().position().y;
}

Rigidbody* FPSWalker::carried() const { return carried_.get(); }

// Clamped at zero because the head can stay under after drowning starts; 5 s under with 12 s of
// breath leaves 7.
float FPSWalker::breathLeft() const {
    if (!holdingBreath) return breathSeconds;
    return std::max(0.0f, breathSeconds - (Time::time() - underSince_));
}

void FPSWalker::Update() {
    if (FpsShared::gamePaused) return;
    float dt = Time::deltaTime();
    // move divides by dt to get velocity_, so a frame with no elapsed time must not reach it.
    if (dt <= 0) return;
    if (!input_) input_ = InterfaceRef<FpsInput>::on(gameObject());
    if (!player_) player_ = InterfaceRef<FpsPlayerTarget>::on(gameObject());
    readInput();
    updateStance(dt);
    updateLean(dt);
    move(dt);
    updateWater();
    updateCarry();
    // Worked out last so that it sees this frame's swimming and holdingObject; Ironsights reads it
    // to lower the weapon and refuse zoom.
    hideWeapon = sprintActive || swimming || holdingObject;
}

void FPSWalker::readInput() {
    FpsInput* in = input_.get();
    inputX = in ? Mathf::Clamp(in->moveX, -1.0f, 1.0f) : 0;
    inputY = in ? Mathf::Clamp(in->moveY, -1.0f, 1.0f) : 0;
    bool wantSprint = in && in->sprintHold;
    if (!wantSprint) sprintLatched_ = false;
    // The request is used up here. With sprint still held it sets the latch, which blocks
    // sprinting until the input is released; otherwise the next press works as usual.
    if (cancelSprint) {
        sprintLatched_ = wantSprint;
        cancelSprint = false;
    }
    bool sprint =
        canRun && wantSprint && !sprintLatched_ && inputY > 0.1f && grounded && !swimming && !holdingObject;
    if (sprint && (crouched || prone)) {
        // Sprinting stands the player up, as a player expects when breaking into a run.
        crouched = prone = false;
    }
    if (sprintActive && !sprint) sprintStopTime = Time::time();
    sprintActive = sprint;

    if (in && !swimming && !sprintActive) {
        // Stances last only while held, prone winning over crouch. Letting go asks to stand, which
        // updateStance may refuse.
        if (in->proneHold) {
            prone = true;
            crouched = false;
        } else if (in->crouchHold) {
            crouched = true;
            prone = false;
        } else {
            crouched = prone = false;
        }
    }
    if (swimming) crouched = prone = false;
}

void FPSWalker::updateStance(float dt) {
    float stand = standHeight + playerHeightMod;
    float target = prone ? proneHeight : crouched ? crouchHeight : stand;
    if (target > height_ && controller_) {
        // Stand up only where the head has room.
        Vector3 feet = transform().position();
        float r = controller_->radius();
        Vector3 top = feet + Vector3(0, target - r + kHeadroomMargin, 0);
        // The tested capsule spans the present head position to the wanted one. It is slightly
        // thinner than the body, so walls the player touches do not count, and it skips the
        // player's own layer.
        Vector3 from = feet + Vector3(0, height_ - r, 0);
        if (Physics::CheckCapsule(from + Vector3(0, 0.05f, 0), top, r * 0.95f,
                                  Physics::DefaultRaycastLayers & ~(1u << gameObject().layer),
                                  QueryTriggerInteraction::Ignore)) {
            // Keep the present height and put the flag back, so speed and jumping match the low
            // body. A player at 1.2 m who lets go of crouch under a 1.5 m ceiling stays crouched,
            // and the test repeats next frame.
            target = height_;
            if (height_ < crouchHeight)
                prone = true;
            else if (height_ < stand)
                crouched = true;
        }
    }
    height_ = Mathf::MoveTowards(height_, target, kStanceBlendPerSecond * dt);
    if (controller_) {
        // A capsule cannot be shorter than its two end caps, so the controller may stay taller
        // than height_. Centring it at half its height keeps the feet at the object's origin.
        controller_->setHeight(std::max(height_, controller_->radius() * 2));
        controller_->setCenter({0, controller_->height() * 0.5f, 0});
    }
    proneMove = prone && (std::fabs(inputX) > 0.1f || std::fabs(inputY) > 0.1f);
}

void FPSWalker::updateLean(float dt) {
    FpsInput* in = input_.get();
    float target = 0;
    if (in && !sprintActive && !swimming)
        target = (in->leanRightHold ? 1.0f : 0.0f) - (in->leanLeftHold ? 1.0f : 0.0f);
    leanAmt = Mathf::MoveTowards(leanAmt, target, kLeanPerSecond * dt);
    leanPos = leanAmt * leanDistance;
    if (Ref<GameObject> head = leanObj) {
        Vector3 p = head->transform().localPosition();
        head->transform().setLocalPosition({leanPos, eyeHeight(), p.z});
        head->transform().setLocalEulerAngles({0, 0, -leanAmt * 12.0f});
    }
}

// Low stances are tested before sprint, so a player held down by a ceiling keeps the crouch or
// prone speed even with sprintActive set.
float FPSWalker::targetSpeed() const {
    if (swimming) return swimSpeed;
    if (prone) return proneSpeed;
    if (crouched) return crouchSpeed;
    if (sprintActive) return sprintSpeed;
    return inputY > 0.95f ? runSpeed : walkSpeed;
}

void FPSWalker::move(float dt) {
    Transform& t = transform();
    Vector3 wish = t.right() * inputX + t.forward() * inputY;
    wish.y = 0;
    float amount = wish.magnitude();
    // Caps diagonals: full right plus forward has length 1.41 and is brought back to 1. Shorter
    // input keeps its length, so half a stick forward settles at 4 * 0.5 = 2 m/s.
    if (amount > 1) wish = wish / amount;
    // Without input the body stops at once, because horizontal is zero, while stride_ runs down
    // gradually. From rest it takes a third of a second to reach 4 m/s.
    stride_ = Mathf::MoveTowards(stride_, amount > 0.01f ? targetSpeed() : 0, kSpeedBlendPerSecond * dt);
    Vector3 horizontal =
        amount > 0.01f ? wish.normalized() * (stride_ * std::min(amount, 1.0f)) : Vector3::zero();
    speed_ = horizontal.magnitude();

    FpsInput* in = input_.get();
    float g = std::fabs(Physics::gravity().y);
    if (swimming) {
        float stroke = in && in->jumpHold ? swimSpeed : in && in->crouchHold ? -swimSpeed : -kSwimSinkSpeed;
        // At the surface the head stays just above the water.
        if (transform().position().y + eyeHeight() > waterSurface() + 0.1f && stroke > 0) stroke = 0;
        verticalSpeed_ = Mathf::Lerp(verticalSpeed_, stroke, kSwimVerticalBlend * dt);
        jumping = false;
    } else if (grounded) {
        verticalSpeed_ = -kGroundStickSpeed;
        if (in && in->jumpPress && !prone && !crouched) {
            verticalSpeed_ = jumpSpeed;
            jumping = true;
        } else if (in && in->jumpPress) {
            crouched = prone = false; // jump from a low stance stands up first
        }
    } else {
        verticalSpeed_ -= g * dt;
    }

    Vector3 start = t.position();
    if (controller_) {
        controller_->Move((horizontal + Vector3(0, verticalSpeed_, 0)) * dt);
        bool wasGrounded = grounded;
        grounded = controller_->isGrounded();
        if (!grounded && verticalSpeed_ <= 0 && wasGrounded) {
            // The controller can miss a floor it rests on within its skin; a short probe finds it.
            Vector3 feet = t.position() + Vector3(0, 0.1f, 0);
            grounded = Physics::Raycast(feet, Vector3::down(), kGroundProbe + 0.1f,
                                        Physics::DefaultRaycastLayers & ~(1u << gameObject().layer),
                                        QueryTriggerInteraction::Ignore);
        }
        if (grounded && verticalSpeed_ > 0 && !swimming) grounded = false; // still rising off the ground
        if (wasGrounded && !grounded && !jumping) verticalSpeed_ = 0; // walked off an edge: fall from rest
        // Without this the player would hang under a ceiling until gravity had used up the jump
        // speed.
        if ((controller_->collisionFlags() & CollidedAbove) && verticalSpeed_ > 0) verticalSpeed_ = 0;
        float y = t.position().y;
        if (!grounded) {
            // The peak rises with a jump, so a fall counts from its highest point and not from the
            // edge left behind.
            airTop_ = std::max(airTop_, y);
            fallingDistance = swimming ? 0 : std::max(0.0f, airTop_ - y);
        } else if (!wasGrounded) {
            land();
        } else {
            airTop_ = y;
            fallingDistance = 0;
        }
        // Swimming keeps the peak at the present height, so a fall that follows is measured from
        // there.
        if (swimming) airTop_ = y;
    } else {
        t.setPosition(start + horizontal * dt);
    }
    // Taken from the distance really covered: walking straight into a wall gives about zero here,
    // while speed() still reports the speed asked for.
    velocity_ = (t.position() - start) / dt;
}

// Called by move on the frame the feet touch down, while airTop_ still holds the peak. With the
// defaults an 8 m fall costs (8 - 5) * 12 = 36 hit points and exactly 5 m costs nothing. A
// harmless landing sets lastFallDamage back to 0.
void FPSWalker::land() {
    float fall = airTop_ - transform().position().y;
    jumping = false;
    lastFallDamage = 0;
    if (!inWater && fall > fallDamageThreshold) {
        lastFallDamage = (fall - fallDamageThreshold) * fallDamagePerMetre;
        if (player_) player_->ApplyDamage(lastFallDamage);
    }
    fallingDistance = 0;
    airTop_ = transform().position().y;
}

float FPSWalker::waterSurface() const {
    // Minus infinity lies below every position, so callers need no separate test for being out of
    // water.
    if (!water_) return -Mathf::Infinity;
    return water_->bounds().max().y;
}

void FPSWalker::updateWater() {
    inWater = bool(water_);
    float feet = transform().position().y;
    float surface = waterSurface();
    bool wasSwimming = swimming;
    // Swimming once the water reaches the chest; the feet find the bottom again in shallows.
    swimming = inWater && surface - feet > height_ * 0.6f;
    if (swimming && !wasSwimming) {
        verticalSpeed_ *= 0.3f; // the water breaks a dive
        sprintActive = false;
    }
    bool under = inWater && feet + eyeHeight() < surface;
    float now = Time::time();
    // holdingBreath still has last frame's value here, so the time is stamped only as the eyes go
    // under.
    if (under && !holdingBreath) underSince_ = now;
    holdingBreath = under;
    if (!holdingBreath) {
        drowning = false;
        return;
    }
    if (now - underSince_ < breathSeconds) return;
    if (!drowning) {
        drowning = true;
        // Makes the first damage fall at once, after about 12 s with the defaults; the next
        // follows 1.5 s later, and so on until the eyes are above water.
        nextDrownTime_ = now;
    }
    if (now >= nextDrownTime_) {
        nextDrownTime_ = now + drownInterval;
        if (player_) player_->ApplyDamage(drownDamage);
    }
}

void FPSWalker::updateCarry() {
    FpsInput* in = input_.get();
    if (!in) return;
    if (carried_ && (in->throwHold || in->movePress || carried_->isKinematic())) {
        Rigidbody& body = *carried_;
        body.setUseGravity(true);
        if (in->throwHold) body.setVelocity(transform().forward() * throwSpeed + Vector3(0, 1.5f, 0));
        carried_ = {};
        holdingObject = false;
        // Leaving here keeps the press that drops the body from picking it up again below.
        return;
    }
    if (!carried_ && in->movePress) {
        Vector3 eye = transform().position() + Vector3(0, eyeHeight(), 0);
        Ref<Camera> camera = Camera::main();
        Vector3 look = camera ? camera->transform().forward() : transform().forward();
        RaycastHit hit;
        if (Physics::Raycast(eye, look, hit, carryDistance + 1.0f,
                             Physics::DefaultRaycastLayers & ~(1u << gameObject().layer),
                             QueryTriggerInteraction::Ignore) &&
            hit.rigidbody && !hit.rigidbody->isKinematic() && hit.rigidbody->mass() <= carryMaxMass) {
            carried_ = hit.rigidbody;
            carried_->setUseGravity(false);
            holdingObject = true;
        }
        return;
    }
    if (carried_) {
        Vector3 eye = transform().position() + Vector3(0, eyeHeight() - 0.3f, 0);
        Vector3 hold = eye + transform().forward() * carryDistance;
        Vector3 to = hold - carried_->position();
        // Steering by velocity lets the body still collide on its way. The speed grows with the
        // gap: 0.1 m off gives 1.2 m/s.
        carried_->setVelocity(to * 12.0f);
        carried_->setAngularVelocity(carried_->angularVelocity() * 0.8f);
        if (to.magnitude() > carryDistance * 1.5f) { // snagged on something: let go
            carried_->setUseGravity(true);
            carried_ = {};
            holdingObject = false;
        }
    }
}

void FPSWalker::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(waterTag)) water_ = Ref<Collider>(&other);
}

void FPSWalker::OnTriggerExit(Collider& other) {
    // Only the volume remembered last clears the water, so leaving one pool after crossing into an
    // overlapping second one keeps the player in the second.
    if (water_.get() == &other) water_ = {};
}

void FPSWalker::OnControllerColliderHit(ControllerColliderHit& hit) {
    Ref<Rigidbody> body = hit.rigidbody;
    // The carried body is left out because updateCarry sets its velocity each frame.
    if (!body || body->isKinematic() || body == carried_) return;
    if (hit.moveDirection.y < -0.3f) return; // standing on it, not pushing it
    Vector3 push{hit.moveDirection.x, 0, hit.moveDirection.z};
    // Replaces the sideways velocity, so repeated contacts do not add up, and keeps the vertical
    // part so the body goes on falling normally.
    body->setVelocity(push * pushPower + Vector3(0, body->velocity().y, 0));
}

} // namespace host
