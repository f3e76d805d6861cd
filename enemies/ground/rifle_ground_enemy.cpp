/*
 * Each frame Update chooses between halting, waiting and attacking, from the pause flag, the
 * player's health and the distance between model and player. In range, Attack starts the repeating
 * call "Anim", which shows the flash, plays the firing clip and lowers GameManager::MAX_HEALTH
 * directly. isAttackAnimationStart limits this to one running series, and only the halt branch
 * clears it. Waiting clips play on this object's own clip player, firing clips on the one found on
 * model.
 */
#include "enemies/ground/rifle_ground_enemy.h"

#include "enemies/ground/soldier_actions.h"
#include "host/anim/animation.h"
#include "host/audio/audio_clip.h"
#include "host/core/world.h"
#include "host/storage/player_prefs.h"
#include "mission/game_manager.h"

namespace game {

namespace {

constexpr const char* reloadClip = "Reload_standing";
constexpr const char* combatClip = "Combat_mode";

// Mode and speed are written to the clip's state before Play, so playback starts with them. A
// missing player or unknown clip name leaves the current playback untouched.
void playWithMode(host::Animation* anim, const char* name, host::WrapMode mode, float speed) {
    if (!anim) return;
    host::AnimationState* s = anim->state(name);
    if (!s) return;
    s->wrapMode = mode;
    s->speed = speed;
    anim->Play(name);
}

} // namespace

void Rifle_GroundEnemy::Reflect(host::TypeBuilder<Rifle_GroundEnemy>& t) {
    t.field("player", &Rifle_GroundEnemy::player);
    t.field("buildings_tag", &Rifle_GroundEnemy::buildings_tag);
    t.field("target", &Rifle_GroundEnemy::target);
    t.field("model", &Rifle_GroundEnemy::model);
    t.field("muzzelFlash", &Rifle_GroundEnemy::muzzelFlash);
    t.field("muzzelFlashPosition", &Rifle_GroundEnemy::muzzelFlashPosition);
    t.field("moveAnim", &Rifle_GroundEnemy::moveAnim);
    t.field("attackAnim", &Rifle_GroundEnemy::attackAnim);
    t.field("dieAnim", &Rifle_GroundEnemy::dieAnim);
    t.field("zombieFootStep", &Rifle_GroundEnemy::zombieFootStep);
    t.field("zombieAttack1", &Rifle_GroundEnemy::zombieAttack1);
    t.field("zombieAttack2", &Rifle_GroundEnemy::zombieAttack2);
    t.field("localSpeed", &Rifle_GroundEnemy::localSpeed);
    t.field("attackDist", &Rifle_GroundEnemy::attackDist);
    t.field("attackDist_1", &Rifle_GroundEnemy::attackDist_1);
    t.field("firstChild", &Rifle_GroundEnemy::firstChild);
    t.field("reloadAnime", &Rifle_GroundEnemy::reloadAnime);
    t.method("Anim", &Rifle_GroundEnemy::Anim);
    t.method("ZombieRun", &Rifle_GroundEnemy::ZombieRun);
    t.method("ZombieHitPlayer", &Rifle_GroundEnemy::ZombieHitPlayer);
}

void Rifle_GroundEnemy::Start() {
    tempspeed = localSpeed;
    if (auto tagged = host::GameObject::FindWithTag("Player")) {
        player = &tagged->transform();
        target = player;
    }
    // The flag stays true while this first reload runs, so a soldier left waiting plays the reload
    // a second time before playWaitingClips settles on the looping combat clip.
    animatation_a = true;
    playWithMode(ground::clipPlayerOf(gameObject()), reloadClip, host::WrapMode::Once, 0.5f);
}

void Rifle_GroundEnemy::Update() {
    // Cancelling the series and clearing its flag belong together: with the flag left set, Attack
    // would not fire again after a pause; with the series left running, Attack would add a second
    // one.
    if (GameManager::isPause || !(GameManager::MAX_HEALTH > 0)) {
        if (auto* anim = ground::clipPlayerOf(gameObject())) anim->Stop();
        CancelInvoke("Anim");
        isAttackAnimationStart = false;
        return;
    }
    if (!model || !player) return;
    float d = host::Vector3::Distance(model->position(), player->position());
    // Written as a negation so that a NaN distance counts as out of range. A distance of exactly
    // attackDist already attacks.
    if (!(d <= attackDist)) {
        playWaitingClips();
        // Nothing in this class clears isZombieRun, so this footstep is scheduled once per
        // soldier.
        if (!isZombieRun) {
            isZombieRun = true;
            Invoke("ZombieRun", 0.1f);
        }
        return;
    }
    Attack();
}

void Rifle_GroundEnemy::playWaitingClips() {
    host::Animation* anim = ground::clipPlayerOf(gameObject());
    if (ground::clipPlaying(anim, reloadClip)) return;
    if (animatation_a) {
        playWithMode(anim, reloadClip, host::WrapMode::Once, 0.5f);
        animatation_a = false;
    } else {
        playWithMode(anim, combatClip, host::WrapMode::Loop, 1.5f);
    }
}

void Rifle_GroundEnemy::Attack() {
    if (auto named = host::GameObject::Find("Player")) {
        target = &named->transform();
        ground::faceHeadingOnly(transform(), target->position());
    }
    if (!isAttackAnimationStart) {
        InvokeRepeating("Anim", 0, 0.5f);
        isAttackAnimationStart = true;
    }
}

void Rifle_GroundEnemy::Anim() {
    ground::spawnMuzzleFlash(muzzelFlash, muzzelFlashPosition, 0.07f);
    host::Animation* anim = ground::clipPlayerOf(model.get());
    ground::stopClip(anim, ground::clipName(moveAnim));
    ground::setClipLayer(anim, ground::clipName(attackAnim), 1);
    ground::playClip(anim, ground::clipName(attackAnim));
    // A shot costs 1, or 1.5 when the stored "levelno_4" is 6. At two shots a second that is 2 or
    // 3 health per second.
    GameManager::MAX_HEALTH -= 1.0f;
    if (host::PlayerPrefs::GetInt("levelno_4") == 6) GameManager::MAX_HEALTH -= 0.5f;
}

void Rifle_GroundEnemy::ZombieRun() { ground::playOneShot(gameObject(), zombieFootStep, 5); }

void Rifle_GroundEnemy::ZombieHitPlayer() {
    ground::playAttackSound(gameObject(), zombieAttack1, zombieAttack2);
}

} // namespace game
