/*
 * Runs a soldier from jump-out to arrival, with shooting kept apart from movement. Update tests
 * pause, then player death, then missing references, and only then moves, so an earlier state
 * always wins over a later one. The work is split over two objects: model is turned, measured and
 * animated, while the step is applied to this object, so model has to follow it for the distance
 * to the goal to shrink. The jump field is a latch that arrival clears and nothing here sets
 * again. Player health is shared through a GameManager static, which Attack lowers and Update
 * reads.
 */
#include "enemies/air/heli_soldier_ai.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "enemies/ground/rifle_ground_enemy.h"
#include "host/anim/animation.h"
#include "host/audio/audio_clip.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "mission/game_manager.h"

namespace game {

namespace {
// Death clips of the kill reactions: these stop the running ...
constexpr std::array<std::string_view, 3> deathClipsThatStopRunning{"Daying_on_belt", "Daying_squat",
                                                                    "Daying_on_back"};
// ... and these hold back the muzzle flame.
constexpr std::array<std::string_view, 3> deathClipsThatHoldFire{"Daying_on_belt", "MRG_Daying_squat",
                                                                 "Daying_squat"};
constexpr float turnRate = 9; // slerp factor per second toward the goal
constexpr float flameLife = 0.07f;
constexpr float idleFade = 0.2f;
constexpr float harmPerShot = 0.4f;
constexpr const char* parachuteName = "Parachute";

// Null stands for both an unset transform and one without an animation player; the helpers below
// accept it, so callers need no check of their own.
host::Animation* clipPlayerOf(const host::Ref<host::Transform>& t) {
    if (!t) return nullptr;
    return t->GetComponent<host::Animation>().get();
}

// Clip calls by the name of a clip field; an empty field or a missing player does nothing.
void play(host::Animation* anim, const std::shared_ptr<host::AnimationClip>& clip) {
    if (anim && clip) anim->Play(clip->name);
}
void stop(host::Animation* anim, const std::shared_ptr<host::AnimationClip>& clip) {
    if (anim && clip) anim->Stop(clip->name);
}

template <size_t N>
bool anyPlaying(const host::Animation* anim, const std::array<std::string_view, N>& names) {
    return anim &&
           std::any_of(names.begin(), names.end(), [&](std::string_view n) { return anim->IsPlaying(n); });
}
} // namespace

void HeliSoldierAI::Reflect(host::TypeBuilder<HeliSoldierAI>& t) {
    t.field("attackDist", &HeliSoldierAI::attackDist);
    t.field("runDistance", &HeliSoldierAI::runDistance);
    t.field("player", &HeliSoldierAI::player);
    t.field("player2", &HeliSoldierAI::player2);
    t.field("target", &HeliSoldierAI::target);
    t.field("checkHitByEnemy", &HeliSoldierAI::checkHitByEnemy);
    t.field("firstChild", &HeliSoldierAI::firstChild);
    t.field("moveAnim", &HeliSoldierAI::moveAnim);
    t.field("attackAnim", &HeliSoldierAI::attackAnim);
    t.field("idleAnim", &HeliSoldierAI::idleAnim);
    t.field("runAnim", &HeliSoldierAI::runAnim);
    t.field("zombieFootStep", &HeliSoldierAI::zombieFootStep);
    t.field("zombieAttack1", &HeliSoldierAI::zombieAttack1);
    t.field("zombieAttack2", &HeliSoldierAI::zombieAttack2);
    t.field("model", &HeliSoldierAI::model);
    t.field("localSpeed", &HeliSoldierAI::localSpeed);
    t.field("pauseCheck", &HeliSoldierAI::pauseCheck);
    t.field("gameManager_var", &HeliSoldierAI::gameManager_var);
    t.field("jump", &HeliSoldierAI::jump);
    t.field("onetime1", &HeliSoldierAI::onetime1);
    t.field("flame", &HeliSoldierAI::flame);
    t.field("rocketPostion", &HeliSoldierAI::rocketPostion);
    t.field("posGo", &HeliSoldierAI::posGo);
    t.field("AIScriptInvoke", &HeliSoldierAI::AIScriptInvoke);
    // No method of this class calls Attack; the registered name is how the clips reach it, so
    // renaming it here would silence the soldier.
    t.method("Attack", &HeliSoldierAI::Attack);
}

void HeliSoldierAI::Start() {
    tempspeed = localSpeed;
    if (transform().parent()) transform().SetParent(nullptr, true);
    if (auto rb = GetComponent<host::Rigidbody>()) rb->setIsKinematic(false);
    if (!checkHitByEnemy) findAimPoint();
}

// Called once from Start, so a failed lookup is reported once and not retried. The local player is
// the tagged object and hides the field of the same name, which is the goal to run to.
void HeliSoldierAI::findAimPoint() {
    auto player = host::GameObject::FindWithTag(playerTag);
    if (!player) {
        host::log::warnf(
            "HeliSoldierAI on '{}': no aim point is set and no object is tagged \"{}\"; it cannot "
            "harm the player",
            name(), playerTag);
        return;
    }
    host::Transform* aim = player->transform().Find(aimPointName);
    checkHitByEnemy = aim ? aim : &player->transform();
}

void HeliSoldierAI::Update() {
    host::Animation* anim = clipPlayerOf(model);
    if (GameManager::isPause) {
        if (anim) anim->Stop();
        return;
    }
    // Tested before the references below, so a soldier with no goal still goes idle once the
    // player is dead. Health of exactly zero counts as dead.
    if (!(GameManager::MAX_HEALTH > 0)) {
        play(anim, idleAnim);
        return;
    }
    if (!model || !player) return;
    const float d = host::Vector3::Distance(model->position(), player->position());
    // Once jump is false the soldier no longer runs, even if the goal moves away again.
    if (!(d <= attackDist) && jump) {
        if (anyPlaying(anim, deathClipsThatStopRunning))
            stop(anim, moveAnim); // the dying soldier stands still
        else
            runToGoal();
    }
    // Measured afresh because runToGoal may have moved the soldier since d was taken.
    if (host::Vector3::Distance(model->position(), player->position()) <= arrivalDistance) {
        jump = false;
        stop(anim, moveAnim);
        play(anim, runAnim);
    }
}

void HeliSoldierAI::runToGoal() {
    host::Transform& body = *model;
    const host::Quaternion look = host::Quaternion::LookRotation(player->position() - body.position());
    // The factor is the share of the remaining turn made this frame: at 0.02 s it is 0.18. Frames
    // longer than about 0.11 s would push it past 1, hence the cap, which turns the soldier fully
    // toward the goal.
    body.setRotation(
        host::Quaternion::Slerp(body.rotation(), look, std::min(1.0f, turnRate * host::Time::deltaTime())));
    // Keeps only the heading, so a goal above or below does not tilt the soldier. It has to come
    // before forward() is read: the step is then horizontal and height is left to physics.
    body.setEulerAngles({0, body.eulerAngles().y, 0});
    const host::Vector3 step = body.forward() * localSpeed * host::Time::deltaTime();
    if (auto rb = GetComponent<host::Rigidbody>())
        rb->MovePosition(rb->position() + step);
    else
        transform().setPosition(transform().position() + step); // a soldier placed without a body
    play(clipPlayerOf(model), moveAnim);
}

void HeliSoldierAI::OnCollisionEnter(host::Collision&) {
    // Whichever parachute the scene lookup finds first, not necessarily this soldier's own.
    firstChild = host::GameObject::Find(parachuteName);
    host::Destroy(firstChild);
}

void HeliSoldierAI::Attack() {
    host::Animation* anim = clipPlayerOf(model);
    host::Ref<host::GameObject> flameCopy;
    // Read before Play below, which would otherwise make the clip count as already running on
    // every shot.
    const bool firing = anim && attackAnim && anim->IsPlaying(attackAnim->name);
    // These conditions govern the flame alone; the clip and the ray further down do not depend on
    // them.
    if (!firing && !anyPlaying(anim, deathClipsThatHoldFire) && flame && posGo)
        flameCopy = host::Instantiate(flame, posGo->position(), posGo->rotation());
    if (anim && attackAnim) {
        // The layer is set before Play so that the clip starts on layer 1, apart from clips on
        // other layers.
        if (auto* s = anim->state(attackAnim->name)) s->layer = 1;
        anim->Play(attackAnim->name);
    }
    // The copy is empty when no flame was spawned, so this relies on Destroy accepting an empty
    // reference.
    host::Destroy(flameCopy, flameLife);
    if (idleAnim) {
        // Two players are involved: the one on this object fades to idle, while the one on model
        // has its idle clip stopped.
        if (auto own = GetComponent<host::Animation>()) own->CrossFade(idleAnim->name, idleFade);
        if (anim) anim->Stop(idleAnim->name);
    }
    // Without an aim point the shot is only for show: flame and clips have already run, but no
    // harm can follow.
    if (!checkHitByEnemy) return;
    // The ray starts at this object's origin, not at the muzzle posGo. Whatever it strikes first
    // decides, so cover shields the player, and a collider on an untagged child object stops the
    // ray without harm. Health is not held at zero here; Update treats zero and below alike.
    const host::Vector3 from = transform().position();
    host::RaycastHit hit;
    if (host::Physics::Raycast(from, checkHitByEnemy->position() - from, hit) && hit.collider &&
        hit.collider->gameObject().CompareTag("Player"))
        GameManager::MAX_HEALTH -= harmPerShot;
}

} // namespace game
