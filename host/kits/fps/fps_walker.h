#pragma once
// The first-person body: walks, runs and sprints on the character controller, jumps, crouches,
// goes prone, leans, falls (a long fall hurts), swims in water volumes and drowns when the breath
// runs out, pushes loose bodies and carries one in front of it. It reads the input record on its
// own object and hurts the player through the player interface on its own object.
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/kits/fps/fps_interface_ref.h"
#include "host/math/vector.h"

namespace host {

class CharacterController;
class Collider;
class Rigidbody;

class FPSWalker : public Behaviour {
public:
    static constexpr const char* typeName = "FPSWalker";
    static void Reflect(TypeBuilder<FPSWalker>& t) {
        t.field("walkSpeed", &FPSWalker::walkSpeed);
        t.field("runSpeed", &FPSWalker::runSpeed);
        t.field("sprintSpeed", &FPSWalker::sprintSpeed);
        t.field("crouchSpeed", &FPSWalker::crouchSpeed);
        t.field("proneSpeed", &FPSWalker::proneSpeed);
        t.field("swimSpeed", &FPSWalker::swimSpeed);
        t.field("canRun", &FPSWalker::canRun);
        t.field("jumpSpeed", &FPSWalker::jumpSpeed);
        t.field("standHeight", &FPSWalker::standHeight);
        t.field("crouchHeight", &FPSWalker::crouchHeight);
        t.field("proneHeight", &FPSWalker::proneHeight);
        t.field("eyeBelowTop", &FPSWalker::eyeBelowTop);
        t.field("playerHeightMod", &FPSWalker::playerHeightMod);
        t.field("leanDistance", &FPSWalker::leanDistance);
        t.field("leanObj", &FPSWalker::leanObj);
        t.field("mainObj", &FPSWalker::mainObj);
        t.field("fallDamageThreshold", &FPSWalker::fallDamageThreshold);
        t.field("fallDamagePerMetre", &FPSWalker::fallDamagePerMetre);
        t.field("waterTag", &FPSWalker::waterTag);
        t.field("breathSeconds", &FPSWalker::breathSeconds);
        t.field("drownDamage", &FPSWalker::drownDamage);
        t.field("drownInterval", &FPSWalker::drownInterval);
        t.field("pushPower", &FPSWalker::pushPower);
        t.field("carryDistance", &FPSWalker::carryDistance);
        t.field("throwSpeed", &FPSWalker::throwSpeed);
        t.field("carryMaxMass", &FPSWalker::carryMaxMass);
    }

    // Tuning (metres, seconds, metres per second)
    float walkSpeed = 4.0f;
    float runSpeed = 4.0f; // the run of a stick held fully forward; sprint is faster still
    float sprintSpeed = 6.5f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 0.9f;
    float swimSpeed = 2.5f;
    bool canRun = true;       // sprinting allowed
    float jumpSpeed = 4.45f;  // about one metre of jump under 9.81 m/s² gravity
    float standHeight = 1.8f; // capsule heights by stance
    float crouchHeight = 1.2f;
    float proneHeight = 0.5f;
    float eyeBelowTop = 0.12f; // the eyes sit this far below the top of the capsule
    float playerHeightMod = 0; // added to the standing height (a taller player reaches farther)
    float leanDistance = 0.45f;
    Ref<GameObject> leanObj;          // the leaning head; its local x follows leanPos, its height the stance
    Ref<GameObject> mainObj;          // the root the player stands under in its level, if any
    float fallDamageThreshold = 5.0f; // metres of fall that do no harm
    float fallDamagePerMetre = 12.0f; // hit points per metre beyond the threshold
    std::string waterTag = "Water";   // trigger volumes with this tag are water
    float breathSeconds = 12.0f;      // held under water before drowning starts
    float drownDamage = 10.0f;
    float drownInterval = 1.5f;
    float pushPower = 3.0f; // speed given to loose bodies the player walks into
    float carryDistance = 1.6f;
    float throwSpeed = 9.0f;
    float carryMaxMass = 40.0f;

    // State the game and the other kit parts read
    float inputX = 0, inputY = 0; // this frame's movement input, -1..1
    bool sprintActive = false;
    float sprintStopTime = -10; // when the last sprint ended
    bool cancelSprint = false;  // set to end a sprint; it stays off until sprint is pressed again
    bool jumping = false;
    bool grounded = false;
    bool crouched = false;
    bool prone = false;
    bool proneMove = false;
    float leanAmt = 0; // -1 full left .. 1 full right
    float leanPos = 0; // metres of lean to the right
    float fallingDistance = 0;
    bool inWater = false;
    bool swimming = false;
    bool holdingBreath = false;
    bool drowning = false;
    bool hideWeapon = false; // the weapon is lowered (sprinting, swimming, carrying)
    bool holdingObject = false;
    float lastFallDamage = 0;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnControllerColliderHit(ControllerColliderHit& hit) override;

    float currentHeight() const { return height_; }
    float eyeHeight() const { return height_ - eyeBelowTop; } // above the feet
    float speed() const { return speed_; }                    // horizontal, this frame
    Vector3 velocity() const { return velocity_; }
    FpsInput* input() const { return input_.get(); }
    Rigidbody* carried() const;
    // Seconds of breath left under water (breathSeconds above it).
    float breathLeft() const;

private:
    void readInput();
    void updateStance(float dt);
    void updateLean(float dt);
    void move(float dt);
    void land();
    void updateWater();
    void updateCarry();
    float waterSurface() const;
    float targetSpeed() const;

    InterfaceRef<FpsInput> input_;
    InterfaceRef<FpsPlayerTarget> player_;
    Ref<CharacterController> controller_;
    Ref<Collider> water_;
    Ref<Rigidbody> carried_;
    float height_ = 1.8f;
    float verticalSpeed_ = 0;
    float speed_ = 0;  // horizontal speed asked of the controller this frame
    float stride_ = 0; // the stance's speed, blended towards as stances change
    Vector3 velocity_{};
    float airTop_ = 0;     // highest point since leaving the ground
    float underSince_ = 0; // when the head went under
    float nextDrownTime_ = 0;
    bool sprintLatched_ = false; // cancelSprint holds until the sprint input is released
};

} // namespace host
