/*
 * Runs a rifle soldier that idles out of range and fires at the player within attackDist. Update
 * makes the range test and calls Attack on each in-range frame; Attack turns the soldier, switches
 * from the idle to the attack clip and starts one repeating series of Anim calls. Each Anim shows
 * a muzzle flash and takes health directly from GameManager, with no projectile involved.
 */
#include "enemies/ground/rifle_enmey.h"

#include "enemies/ground/soldier_actions.h"
#include "host/anim/animation.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "mission/game_manager.h"

namespace game {

void RifleEnmey::Reflect(host::TypeBuilder<RifleEnmey>& t) {
    t.field("model", &RifleEnmey::model);
    t.field("muzzelFlash", &RifleEnmey::muzzelFlash);
    t.field("muzzelFlashPosition", &RifleEnmey::muzzelFlashPosition);
    t.field("idleAnim", &RifleEnmey::idleAnim);
    t.field("attackAnim", &RifleEnmey::attackAnim);
    t.field("dieAnim", &RifleEnmey::dieAnim);
    t.field("attackDist", &RifleEnmey::attackDist);
    t.method("Anim", &RifleEnmey::Anim);
    t.method("ShowMuzzleEffect", &RifleEnmey::ShowMuzzleEffect);
}

void RifleEnmey::Start() {
    if (auto named = host::GameObject::Find("Player")) player = &named->transform();
    if (auto* anim = ground::clipPlayerOf(model.get()))
        if (auto* s = anim->state(ground::clipName(attackAnim))) s->wrapMode = host::WrapMode::Once;
}

void RifleEnmey::Update() {
    host::Animation* anim = ground::clipPlayerOf(model.get());
    if (GameManager::isPause || !(GameManager::MAX_HEALTH > 0)) {
        if (anim) anim->Stop();
        CancelInvoke("Anim");
        // Cleared with the cancelled series so that Attack can start a new one once play goes on.
        isAttackAnimationStart = false;
        return;
    }
    if (!model || !player) return;
    float d = host::Vector3::Distance(model->position(), player->position());
    if (d > attackDist) {
        ground::playClip(anim, ground::clipName(idleAnim));
        // Undoes the layer 1 that Attack and Anim give the attack clip.
        ground::setClipLayer(anim, ground::clipName(attackAnim), -1);
        return;
    }
    Attack();
    ground::freezeRigidbody(gameObject());
}

void RifleEnmey::Attack() {
    // Looked up again for aiming and kept in target; the range test in Update still uses the
    // player found in Start.
    if (auto named = host::GameObject::Find("Player")) {
        target = &named->transform();
        ground::faceHeadingOnly(transform(), target->position());
    }
    host::Animation* anim = ground::clipPlayerOf(model.get());
    ground::stopClip(anim, ground::clipName(idleAnim));
    ground::setClipLayer(anim, ground::clipName(attackAnim), 1);
    ground::playClip(anim, ground::clipName(attackAnim));
    if (!isAttackAnimationStart) {
        // The first shot comes without delay, then one every 1.5 s; at 5 health each, the shots at
        // 0, 1.5, 3 and 4.5 s take 20.
        InvokeRepeating("Anim", 0, 1.5f);
        isAttackAnimationStart = true;
    }
}

void RifleEnmey::Anim() {
    ground::spawnMuzzleFlash(muzzelFlash, muzzelFlashPosition, 0.07f);
    host::Animation* anim = ground::clipPlayerOf(model.get());
    ground::stopClip(anim, ground::clipName(idleAnim));
    ground::setClipLayer(anim, ground::clipName(attackAnim), 1);
    ground::playClip(anim, ground::clipName(attackAnim));
    GameManager::MAX_HEALTH -= 5;
}

// Shows the flash alone: unlike Anim, it leaves the clips and the player's health untouched.
void RifleEnmey::ShowMuzzleEffect() {
    host::log::info("Muzzle Flash");
    ground::spawnMuzzleFlash(muzzelFlash, muzzelFlashPosition, 0);
}

} // namespace game
