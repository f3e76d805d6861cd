#include "npc/ai.h"

#include <string_view>

#include "fps/camera_kick.h"
#include "host/anim/animation.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_player_lookup.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/player_weapons.h"
#include "host/math/random.h"
#include "host/physics/character_controller.h"
#include "host/physics/physics_types.h"
#include "host/physics/rigidbody.h"
#include "host/render/camera.h"
#include "npc/auto_way_point.h"

namespace game {

void AI::Reflect(host::TypeBuilder<AI>& t) {
    t.field("playerObj", &AI::playerObj);
    t.field("weaponObj", &AI::weaponObj);
    t.field("objectWithAnims", &AI::objectWithAnims);
    t.field("randomSpawnChance", &AI::randomSpawnChance);
    t.field("runSpeed", &AI::runSpeed);
    t.field("walkSpeed", &AI::walkSpeed);
    t.field("walkAnimSpeed", &AI::walkAnimSpeed);
    t.field("runAnimSpeed", &AI::runAnimSpeed);
    t.field("shootAnimSpeed", &AI::shootAnimSpeed);
    t.field("pushPower", &AI::pushPower);
    t.field("rotationSpeed", &AI::rotationSpeed);
    t.field("targetPlayer", &AI::targetPlayer);
    t.field("shootRange", &AI::shootRange);
    t.field("attackRange", &AI::attackRange);
    t.field("listenRange", &AI::listenRange);
    t.field("shotDuration", &AI::shotDuration);
    t.field("attackRangeAmt", &AI::attackRangeAmt);
    t.field("sneakRangeMod", &AI::sneakRangeMod);
    t.field("dontComeCloserRange", &AI::dontComeCloserRange);
    t.field("delayShootTime", &AI::delayShootTime);
    t.field("eyeHeight", &AI::eyeHeightAmt);
    t.field("target", &AI::target);
    t.field("lastVisiblePlayerPosition", &AI::lastSeenPosition);
    t.field("doPatrol", &AI::doPatrol);
    t.field("patrolOnce", &AI::patrolOnce);
    t.field("walkOnPatrol", &AI::walkOnPatrol);
    t.field("curWayPoint", &AI::curWayPoint);
    t.field("firstWayPoint", &AI::firstWayPoint);
    t.method("Die", &AI::Die);
}

void AI::OnEnable() {
    // A soldier enabled again starts its rounds afresh rather than running them twice.
    StopAllCoroutines();
    shooting_ = false;
    timeout_ = kSearchSeconds;
    if (host::Random::value() > randomSpawnChance) {
        // Gone at once for everyone else: the level counts its soldiers by tag in its first frame,
        // before the end of the frame takes the object away.
        gameObject().SetActive(false);
        host::Destroy(&gameObject());
        return;
    }
    if (!objectWithAnims) objectWithAnims = &transform();
    setUpAnimations();
    findPlayer();
    controller_ = GetComponent<host::CharacterController>();
    if (!controller_ && !warnedNoController_) {
        host::log::warnf("AI on '{}': no CharacterController; the soldier turns and fires but does not walk",
                         name());
        warnedNoController_ = true;
    }
    attackRangeAmt = attackRange;
    crossFade("idle");
    if (!target && playerObj && targetPlayer) target = &playerObj->transform();
    if (doPatrol) {
        curWayPoint = firstWayPoint;
        StartCoroutine(Patrol());
    } else {
        StartCoroutine(StandWatch());
    }
    if (!targetPlayer) gameObject().layer = kHiddenFromPlayerLayer;
}

// A scene wakes its objects in order, so a player further down the scene is not there yet when a
// soldier is enabled; by the first frame everything is.
void AI::Start() {
    if (target || !targetPlayer) return;
    findPlayer();
    if (playerObj) target = &playerObj->transform();
}

// Its sequences end with it; a soldier that is switched off stands where it is.
void AI::OnDisable() {
    StopAllCoroutines();
    shooting_ = false;
    mode_ = Mode::Idle;
}

void AI::Die() { setEnabled(false); }

host::Animation* AI::animation() const { return anim_.get(); }

void AI::setUpAnimations() {
    anim_ = objectWithAnims->gameObject().GetComponent<host::Animation>();
    legsClip_ = nullptr;
    host::Animation* anim = animation();
    if (!anim) return;
    for (int i = 0; i < anim->stateCount(); ++i)
        anim->stateAt(i)->wrapMode = host::WrapMode::Loop;
    auto set = [anim](const char* clip, int layer, float speed, host::WrapMode wrap) {
        if (host::AnimationState* s = anim->state(clip)) {
            s->layer = layer;
            s->speed = speed;
            s->wrapMode = wrap;
        }
    };
    // The legs loop underneath; a shot plays once over them, so they keep fading meanwhile.
    set("idle", -1, 1, host::WrapMode::Loop);
    set("walk", -1, walkAnimSpeed, host::WrapMode::Loop);
    set("run", -1, runAnimSpeed, host::WrapMode::Loop);
    set("shoot", 0, shootAnimSpeed, host::WrapMode::Once);
    anim->Stop();
}

void AI::crossFade(const char* clip) {
    host::Animation* anim = animation();
    if (!anim) return;
    const bool legs = clip != std::string_view("shoot");
    // The legs are asked for their clip every step; a fade already under way is left to run.
    if (legs && legsClip_ && std::string_view(clip) == legsClip_ && anim->IsPlaying(clip)) return;
    if (!anim->state(clip)) return;
    anim->CrossFade(clip, kClipFadeSeconds);
    if (legs) legsClip_ = clip;
}

// The player and its weapons as the main camera's kick knows them; a rig without one (the
// sandbox's) is found through the kit's own lookup.
void AI::findPlayer() {
    host::Ref<CameraKick> kick;
    if (auto cam = host::Camera::main()) kick = cam->GetComponent<CameraKick>();
    if (kick && kick->playerObj) playerObj = kick->playerObj;
    if (!playerObj)
        if (host::GameObject* found = host::findFpsPlayer()) playerObj = found;
    PlayerWeaponsComponent_ = {};
    if (kick && kick->weaponObj)
        PlayerWeaponsComponent_ = kick->weaponObj->GetComponentInChildren<host::PlayerWeapons>();
    if (!PlayerWeaponsComponent_)
        if (host::PlayerWeapons* w = host::findPlayerWeapons()) PlayerWeaponsComponent_ = w;
    FPSWalker_ = playerObj ? playerObj->GetComponent<host::FPSWalker>() : host::Ref<host::FPSWalker>{};
}

host::Vector3 AI::targetPoint() const {
    if (!target) return lastSeenPosition;
    if (auto body = target->gameObject().GetComponent<host::CharacterController>())
        return target->position() + body->center(); // the capsule stands upright
    return target->position();
}

bool AI::grounded() const { return !controller_ || controller_->isGrounded(); }

void AI::simpleMove(host::Vector3 speed) {
    if (controller_) controller_->SimpleMove(speed);
}

void AI::fallWhenAirborne() { simpleMove(transform().TransformDirection(host::Vector3::down())); }

void AI::SetSpeed(float speed) {
    if (speed > walkSpeed)
        crossFade("run");
    else if (speed > 0)
        crossFade("walk");
    else
        crossFade("idle");
}

void AI::OnControllerColliderHit(host::ControllerColliderHit& hit) {
    host::Rigidbody* body = hit.rigidbody.get();
    if (!body || body->isKinematic()) return;
    if (body->gameObject().layer == kProjectileLayer) return;
    if (hit.moveDirection.y < kPushMinDirectionY) return;
    body->setVelocity(host::Vector3(hit.moveDirection.x, 0, hit.moveDirection.z) * pushPower);
}

} // namespace game
