/*
 * Makes the same halt, range and turn decisions as a fighting soldier, with its clip steps going
 * to the player found on model. In range, Attack turns the object toward the player and starts the
 * repeating call "Anim" once, and firing() reports that state. The halt branch cancels the series
 * and clears its flag, so the next frame in range can start it again.
 */
#include "enemies/ground/rifle_ground_enemy_menu.h"

#include "enemies/ground/soldier_actions.h"
#include "host/anim/animation.h"
#include "host/audio/audio_clip.h"
#include "host/core/world.h"
#include "mission/game_manager.h"

namespace game {

namespace {
constexpr const char* deathClip = "Daying_on_back";

// Sets the wrap mode without starting the clip; an empty name, which clipName returns for an unset
// field, is skipped.
void setWrap(host::Animation* anim, const std::string& name, host::WrapMode mode) {
    if (!anim || name.empty()) return;
    if (auto* s = anim->state(name)) s->wrapMode = mode;
}
} // namespace

void Rifle_GroundEnemy_menu::Reflect(host::TypeBuilder<Rifle_GroundEnemy_menu>& t) {
    t.field("player", &Rifle_GroundEnemy_menu::player);
    t.field("target", &Rifle_GroundEnemy_menu::target);
    t.field("model", &Rifle_GroundEnemy_menu::model);
    t.field("muzzelFlash", &Rifle_GroundEnemy_menu::muzzelFlash);
    t.field("muzzelFlashPosition", &Rifle_GroundEnemy_menu::muzzelFlashPosition);
    t.field("moveAnim", &Rifle_GroundEnemy_menu::moveAnim);
    t.field("attackAnim", &Rifle_GroundEnemy_menu::attackAnim);
    t.field("dieAnim", &Rifle_GroundEnemy_menu::dieAnim);
    t.field("zombieFootStep", &Rifle_GroundEnemy_menu::zombieFootStep);
    t.field("zombieAttack1", &Rifle_GroundEnemy_menu::zombieAttack1);
    t.field("zombieAttack2", &Rifle_GroundEnemy_menu::zombieAttack2);
    t.field("localSpeed", &Rifle_GroundEnemy_menu::localSpeed);
    t.field("attackDist", &Rifle_GroundEnemy_menu::attackDist);
    t.method("Anim", &Rifle_GroundEnemy_menu::Anim);
    t.method("ZombieRun", &Rifle_GroundEnemy_menu::ZombieRun);
    t.method("ZombieHitPlayer", &Rifle_GroundEnemy_menu::ZombieHitPlayer);
}

// Wrap modes are stored on the clip states once, for later playback: movement repeats, a firing
// clip ends after one pass, and the death clip holds its last pose.
void Rifle_GroundEnemy_menu::Start() {
    tempspeed = localSpeed;
    host::Animation* anim = ground::clipPlayerOf(model.get());
    setWrap(anim, ground::clipName(moveAnim), host::WrapMode::Loop);
    setWrap(anim, ground::clipName(attackAnim), host::WrapMode::Once);
    setWrap(anim, deathClip, host::WrapMode::ClampForever);
}

void Rifle_GroundEnemy_menu::Update() {
    host::Animation* anim = ground::clipPlayerOf(model.get());
    if (GameManager::isPause || !(GameManager::MAX_HEALTH > 0)) {
        if (anim) anim->Stop();
        CancelInvoke("Anim");
        isAttackAnimationStart = false;
        // Nothing in this class lifts the constraints again, so the body stays frozen after the
        // first pause or the first frame in range.
        ground::freezeRigidbody(gameObject());
        return;
    }
    if (!model || !player) return;
    float d = host::Vector3::Distance(model->position(), player->position());
    if (!(d <= attackDist)) {
        // While the death clip plays, the move clip must not run over it. Otherwise
        // isZombieHitPlayer is cleared, and being static it is cleared for every soldier of this
        // class.
        if (ground::clipPlaying(anim, deathClip))
            ground::stopClip(anim, ground::clipName(moveAnim));
        else
            isZombieHitPlayer = false;
        // isZombieRun is never reset here, so the delayed footstep is scheduled once per soldier.
        if (!isZombieRun) {
            isZombieRun = true;
            Invoke("ZombieRun", 0.1f);
        }
    }
    if (d > attackDist) {
        // Layer -1 puts the attack clip below clips on layer 0 or higher. Only the layer changes;
        // the clip is not stopped.
        ground::setClipLayer(anim, ground::clipName(attackAnim), -1);
    } else {
        Attack();
        ground::freezeRigidbody(gameObject());
    }
}

void Rifle_GroundEnemy_menu::Attack() {
    if (auto named = host::GameObject::Find("Player")) {
        target = &named->transform();
        ground::faceHeadingOnly(transform(), target->position());
    }
    if (!isAttackAnimationStart) {
        InvokeRepeating("Anim", 0, 0.5f);
        isAttackAnimationStart = true;
    }
}

void Rifle_GroundEnemy_menu::ZombieRun() { ground::playOneShot(gameObject(), zombieFootStep, 5); }

void Rifle_GroundEnemy_menu::ZombieHitPlayer() {
    ground::playAttackSound(gameObject(), zombieAttack1, zombieAttack2);
}

} // namespace game
