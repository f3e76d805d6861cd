/*
 * Moves the soldier through run, climb, walk and attack, picking the phase anew each frame from
 * the distances between model and three markers. Two latches, moveStair and attack, keep it from
 * falling back to running or walking. Each moving phase first turns model toward its marker, then
 * shifts the rigid body along model's axes, so steering has to come before moving. The attack
 * phase starts the repeating call "Anim", which casts the ray and does the damage.
 */
#include "enemies/ground/tower_enemy.h"

#include <algorithm>

#include "enemies/ground/soldier_actions.h"
#include "host/anim/animation.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/math/quaternion.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "mission/game_manager.h"

namespace game {

namespace {
constexpr const char* deathClip = "Daying_on_back";
constexpr const char* climbClip = "Climbing_ladder_up";
// Multiplied by the frame time in steerToward, so a higher value turns the soldier faster.
constexpr float turnRate = 9; // slerp factor per second toward the marker
constexpr float climbSpeed = 1.2f;
constexpr float walkSpeed = 5;
} // namespace

void TowerEnemy::Reflect(host::TypeBuilder<TowerEnemy>& t) {
    t.field("runPoint", &TowerEnemy::runPoint);
    t.field("stairPoint", &TowerEnemy::stairPoint);
    t.field("walkPoint", &TowerEnemy::walkPoint);
    t.field("target", &TowerEnemy::target);
    t.field("model", &TowerEnemy::model);
    t.field("muzzelFlash", &TowerEnemy::muzzelFlash);
    t.field("muzzelFlashPosition", &TowerEnemy::muzzelFlashPosition);
    t.field("moveAnim", &TowerEnemy::moveAnim);
    t.field("attackAnim", &TowerEnemy::attackAnim);
    t.field("dieAnim", &TowerEnemy::dieAnim);
    t.field("idleAnim", &TowerEnemy::idleAnim);
    t.field("localSpeed", &TowerEnemy::localSpeed);
    t.field("runDist", &TowerEnemy::runDist);
    t.field("stairDist", &TowerEnemy::stairDist);
    t.field("moveDist", &TowerEnemy::moveDist);
    t.method("Anim", &TowerEnemy::Anim);
}

// The move clip serves both the run and the walk and has to repeat; the attack clip ends after one
// pass.
void TowerEnemy::Start() {
    tempspeed = localSpeed;
    host::Animation* anim = ground::clipPlayerOf(model.get());
    if (!anim) return;
    if (auto* s = anim->state(ground::clipName(moveAnim))) s->wrapMode = host::WrapMode::Loop;
    if (auto* s = anim->state(ground::clipName(attackAnim))) s->wrapMode = host::WrapMode::Once;
}

void TowerEnemy::Update() {
    // Halting drops the firing series and its flag but keeps moveStair and attack, so the soldier
    // resumes its route where it stopped.
    if (GameManager::isPause || !(GameManager::MAX_HEALTH > 0)) {
        if (auto* anim = ground::clipPlayerOf(model.get())) anim->Stop();
        CancelInvoke("Anim");
        isAttackAnimationStart = false;
        ground::freezeRigidbody(gameObject());
        lastPhase_ = Phase::Halted;
        return;
    }
    if (!model || !runPoint || !stairPoint || !walkPoint) return;
    const host::Vector3 at = model->position();
    // Climbing carries the body away from runPoint, and without moveStair that growing distance
    // would send it back to running. The climb test has no such latch: beyond stairDist from
    // stairPoint the soldier climbs, even after it has begun to fire. With the default distances
    // of 5, a soldier 4 from runPoint and 12 from stairPoint climbs; once 4 from stairPoint and 7
    // from walkPoint, it walks.
    if (host::Vector3::Distance(at, runPoint->position()) > runDist && !moveStair) {
        TowerEnemyRun();
        lastPhase_ = Phase::Run;
    } else if (host::Vector3::Distance(at, stairPoint->position()) > stairDist) {
        EnemyClimOnTower();
        lastPhase_ = Phase::Climb;
    } else if (host::Vector3::Distance(at, walkPoint->position()) > moveDist && !attack) {
        EnemySlowWalk();
        lastPhase_ = Phase::Walk;
    } else {
        EnemyAttack();
        lastPhase_ = Phase::Attack;
    }
}

void TowerEnemy::TowerEnemyRun() {
    host::Animation* anim = ground::clipPlayerOf(model.get());
    // A soldier whose death clip is playing neither turns nor moves in this phase.
    if (ground::clipPlaying(anim, deathClip)) {
        ground::stopClip(anim, ground::clipName(moveAnim));
        return;
    }
    steerToward(*runPoint);
    moveWithVelocity({0, 0, localSpeed});
    ground::playClip(anim, ground::clipName(moveAnim));
}

void TowerEnemy::EnemyClimOnTower() {
    // Set on the first climbing frame, before the body has risen, so the run test is already
    // closed on the next frame.
    moveStair = true;
    steerToward(*stairPoint);
    ground::freezeRigidbody(gameObject());
    moveWithVelocity({0, climbSpeed, 0});
    host::Animation* anim = ground::clipPlayerOf(model.get());
    ground::stopClip(anim, ground::clipName(moveAnim));
    ground::playClip(anim, climbClip);
}

void TowerEnemy::EnemySlowWalk() {
    host::Animation* anim = ground::clipPlayerOf(model.get());
    ground::stopClip(anim, climbClip);
    steerToward(*walkPoint);
    moveWithVelocity({0, 0, walkSpeed});
    ground::playClip(anim, ground::clipName(moveAnim));
}

void TowerEnemy::EnemyAttack() {
    host::Animation* anim = ground::clipPlayerOf(model.get());
    ground::stopClip(anim, ground::clipName(moveAnim));
    // From here on the walk test fails, so a soldier pushed away from walkPoint keeps firing
    // instead of walking back.
    attack = true;
    ground::setClipLayer(anim, ground::clipName(attackAnim), 9);
    ground::playClip(anim, ground::clipName(attackAnim));
    Attack();
}

void TowerEnemy::Attack() {
    if (auto named = host::GameObject::Find("Player")) {
        target = &named->transform();
        ground::faceHeadingOnly(transform(), target->position());
    }
    // EnemyAttack calls this every frame; the flag keeps those calls from stacking up further
    // series.
    if (!isAttackAnimationStart) {
        InvokeRepeating("Anim", 0, 0.5f);
        isAttackAnimationStart = true;
    }
}

void TowerEnemy::Anim() {
    ground::spawnMuzzleFlash(muzzelFlash, muzzelFlashPosition, 0.07f);
    host::Animation* anim = ground::clipPlayerOf(model.get());
    ground::stopClip(anim, ground::clipName(moveAnim));
    ground::setClipLayer(anim, ground::clipName(attackAnim), 1);
    ground::playClip(anim, ground::clipName(attackAnim));

    // Flash and clip come before this lookup, so a shot is seen even when it harms nobody.
    auto named = host::GameObject::Find("Player");
    if (!named) return;
    const host::Vector3 from = transform().position();
    host::RaycastHit hit;
    // The ray starts at this object's position, not at the muzzle. Only the first collider struck
    // counts, so cover in between stops the shot. At two shots a second the loss is at most 0.2
    // health per second.
    if (host::Physics::Raycast(from, named->transform().position() - from, hit) && hit.collider &&
        hit.collider->gameObject().CompareTag("Hit"))
        GameManager::MAX_HEALTH -= 0.1f;
}

void TowerEnemy::steerToward(const host::Transform& marker) {
    host::Transform& body = *model;
    host::Quaternion look = host::Quaternion::LookRotation(marker.position() - body.position());
    // At 60 frames a second the factor is 9 / 60 = 0.15 of the remaining turn. Frames longer than
    // 1/9 s are capped at 1, which lands exactly on the marker's direction.
    float t = std::min(1.0f, turnRate * host::Time::deltaTime());
    body.setRotation(host::Quaternion::Slerp(body.rotation(), look, t));
    // Keeps only the yaw, so the body stays upright although stairPoint lies above it.
    body.setEulerAngles({0, body.eulerAngles().y, 0});
}

// `local` is a velocity in model's axes: z is forward and, because steerToward keeps model
// upright, y is straight up. At localSpeed 9 a 0.02 s frame moves the body 0.18 units. Without a
// rigid body the soldier stays in place. Update has already checked model.
void TowerEnemy::moveWithVelocity(host::Vector3 local) {
    auto body = GetComponent<host::Rigidbody>();
    if (!body) return;
    body->MovePosition(body->position() + model->TransformDirection(local) * host::Time::deltaTime());
}

} // namespace game
