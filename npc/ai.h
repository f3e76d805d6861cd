#pragma once
// An enemy soldier's mind. It patrols a numbered waypoint route or stands watch, looks for the
// player every 0.75 s, and once it sees them attacks: it runs to where it saw them, stops at a
// set distance and turns instead, and fires (a "Fire" message to its rifle, the kit's NPC attack)
// when the player is in range and straight ahead. When it loses sight it runs to the last place it
// saw them until its search time runs out, then goes back to its route or post. Hearing the
// player's unsilenced shots once makes it see six times as far.
//
// It moves on its own character controller and plays the clips "idle", "walk" and "run" (looping,
// on a layer under the rest) and "shoot" (once, above them) on the animation player of
// `objectWithAnims`. The kit's damage and attack components reach it through FpsSoldierTarget.
//
// The player's position as the soldier sees and aims at it is the middle of the player's capsule
// (the player object's origin is at its feet); see targetPoint().
#include <string>

#include "host/core/game_object.h"
#include "host/core/layers.h"
#include "host/core/sequence.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/math/vector.h"

namespace host {
class Animation;
class CharacterController;
class FPSWalker;
class PlayerWeapons;
class WeaponBehavior;
} // namespace host

namespace game {

class AutoWayPoint;

class AI : public host::Behaviour, public host::FpsSoldierTarget {
public:
    static constexpr const char* typeName = "AI";
    static void Reflect(host::TypeBuilder<AI>& t);

    // Timings and distances the behaviour is built around.
    static constexpr float kSightCheckSeconds = 0.75f; // between two periodic sight checks
    static constexpr float kSearchSeconds = 3;         // search time after losing sight
    static constexpr float kHeardRangeFactor = 6;      // sight range grows this much on hearing a shot
    static constexpr float kProneRangeFactor = 0.75f;  // on top of sneakRangeMod against a prone player
    static constexpr float kLeanThreshold = 0.1f;      // |leanAmt| above this: the lean point counts
    static constexpr float kEyeAboveHeight = 1;        // sight rays start eyeHeight + this above the origin
    static constexpr float kLastSeenDrop = 0.25f;      // metres below the seen point the soldier aims
    static constexpr float kArrivedDistance = 0.5f;    // metres on the ground plane: MoveTowards arrived
    static constexpr float kTurnOnlyDistance = 0.1f;   // RotateTowards leaves shorter directions alone
    static constexpr float kRotateInPlaceFactor = 10;  // RotateTowards turns this much faster
    static constexpr float kClipFadeSeconds = 0.3f;
    static constexpr float kShotPauseSpreadSeconds = 0.75f; // random part of the pause after a shot
    static constexpr float kPushMinDirectionY = -0.3f;      // moves steeper down than this push nothing
    static constexpr int kHiddenFromPlayerLayer = 9;        // a soldier that does not hunt the player
    static constexpr int kProjectileLayer = 11;             // bodies on it are never pushed
    static constexpr host::LayerMask kSearchMask{(1u << 10) | (1u << 19)}; // what blocks sight

    host::Ref<host::GameObject> playerObj;      // found on enable
    host::Ref<host::GameObject> weaponObj;      // kept for the scenes; not used here
    host::Ref<host::Transform> objectWithAnims; // holder of the animation player; own transform when unset
    float randomSpawnChance = 1;                // probability that the soldier stays when enabled
    float runSpeed = 6;                         // metres per second while attacking or searching
    float walkSpeed = 1; // on patrol and after an attack; also the walk/run clip threshold
    float walkAnimSpeed = 1, runAnimSpeed = 1, shootAnimSpeed = 1;
    float pushPower = 5;     // speed given to loose bodies the soldier walks into
    float rotationSpeed = 5; // turning rate factor
    bool targetPlayer = true;
    float shootRange = 15;         // metres: the farthest it fires from
    float attackRange = 30;        // metres: how far it sees (six times that once it has heard a shot)
    float listenRange = 30;        // metres: how far it hears the player's shots
    float shotDuration = 0;        // seconds: base of the random pause after a shot
    float attackRangeAmt = 30;     // sight range after the player's stance, at the last check
    float sneakRangeMod = 0.4f;    // against a crouching player (and × 0.75 more when prone)
    float dontComeCloserRange = 5; // metres: closer than this it turns in place
    float delayShootTime = 0.35f;  // seconds from the start of the shoot clip to "Fire"
    // Sight rays start this + 1 above the soldier's origin. Registered as "eyeHeight".
    float eyeHeightAmt = 0.4f;
    host::Ref<host::Transform> target; // the player's transform when unset
    // Where the player was last seen, lowered by 0.25. Registered as "lastVisiblePlayerPosition".
    host::Vector3 lastSeenPosition{};
    bool doPatrol = true;     // otherwise stand watch
    bool patrolOnce = false;  // stop at the last waypoint and stand watch
    bool walkOnPatrol = true; // otherwise patrol at runSpeed
    host::Ref<AutoWayPoint> curWayPoint;
    host::Ref<AutoWayPoint> firstWayPoint;

    // The kit's view of the soldier.
    float& sightRange() override { return attackRange; }
    host::Vector3 lastVisiblePlayerPosition() const override { return lastSeenPosition; }
    float eyeHeight() const override { return eyeHeightAmt; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnControllerColliderHit(host::ControllerColliderHit& hit) override;
    // From the kit's damage component when the hit points reach 0: the body stays where it falls
    // (unless a ragdoll replaces it), so the soldier stops thinking, walking and firing.
    void Die();

    // Sight and hearing check; updates attackRangeAmt, the target distance, whether the lean point
    // was what it saw, and (on hearing a shot) attackRange.
    bool CanSeeTarget();
    void RotateTowards(host::Vector3 position);
    // True when the soldier stands within 0.5 of the position on the ground plane.
    bool MoveTowards(host::Vector3 position);
    void SetSpeed(float speed);
    host::Ref<AutoWayPoint> PickNextWaypoint(const host::Ref<AutoWayPoint>& current);

    host::Sequence StandWatch();
    host::Sequence Patrol();
    host::Sequence AttackPlayer();
    host::Sequence Shoot();
    void SearchPlayer(host::Vector3 position);

    // What tests and the sandbox read.
    enum class Mode { Idle, Watching, Patrolling, Attacking };
    Mode mode() const { return mode_; }
    bool shooting() const { return shooting_; }
    bool heardPlayer() const { return heardPlayer_; }
    bool countingBackwards() const { return countBackwards_; }
    float timeoutLeft() const { return timeout_; }
    float speedAmt() const { return speedAmt_; }
    float targetDistance() const { return targetDistance_; }
    bool pursuingLean() const { return pursueTarget_; }
    host::Animation* animation() const;
    host::Vector3 targetPoint() const;

private:
    void setUpAnimations();
    void findPlayer();
    bool grounded() const;
    void simpleMove(host::Vector3 speed);
    void fallWhenAirborne();
    bool isLastWaypoint(const AutoWayPoint& w) const;
    void crossFade(const char* clip);

    host::Ref<host::FPSWalker> FPSWalker_;
    host::Ref<host::PlayerWeapons> PlayerWeaponsComponent_;
    host::Ref<host::WeaponBehavior> WeaponBehaviorComponent_;
    host::Ref<host::CharacterController> controller_;
    host::Ref<host::Animation> anim_; // on objectWithAnims, found on enable
    const char* legsClip_ = nullptr;  // the clip the legs last faded to
    float speedAmt_ = 1;
    static constexpr float shootAngle_ = 3; // degrees between facing and target for firing
    static constexpr float pickNextWaypointDistance_ = 2;
    float lastSearchTime_ = 0;
    float targetDistance_ = 0;
    bool pursueTarget_ = false;
    float timeout_ = kSearchSeconds;
    bool heardPlayer_ = false;
    bool countBackwards_ = false;
    bool shooting_ = false;
    bool warnedNoController_ = false;
    Mode mode_ = Mode::Idle;
};

} // namespace game
