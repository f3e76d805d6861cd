// Kill reactions: what a shot does to the enemy kind named by the struck hit volume's tag.
// One shot kills a ground soldier; the heli-borne soldiers take five.
#include "host/anim/animation.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "mission/game_manager.h"

namespace game {

namespace {
constexpr const char* dyingOnBackClip = "Daying_on_back";
constexpr const char* dyingSquatClip = "Daying_squat";

bool isPlaying(host::GameObject& object, const char* clip) {
    auto anim = object.GetComponent<host::Animation>();
    return anim && anim->IsPlaying(clip);
}
} // namespace

// Puts the death clip on a layer above the enemy's own clips and plays it.
bool GameManager::playDeathClip(host::GameObject& struck, const char* clip, int layer, float speed) {
    auto anim = struck.GetComponent<host::Animation>();
    host::AnimationState* state = anim ? anim->state(clip) : nullptr;
    if (!state) {
        host::log::warnf("GameManager: '{}' (tag '{}') has no clip player with the clip '{}'", struck.name,
                         struck.tag, clip);
        return false;
    }
    state->speed = speed;
    state->layer = layer;
    return anim->Play(clip);
}

void GameManager::spark() {
    fireEffect = spawnAtHit(prefebFireEffect);
    host::Destroy(fireEffect, 0.25f);
}

void GameManager::blood() {
    bloodEffect = spawnAtHit(bloodSplash);
    host::Destroy(bloodEffect, 1);
}

// The common reaction: a second shot on a dying body (its clip already playing) spawns the
// effects and plays the clip again but counts nothing. True when this shot was the kill.
bool GameManager::dyingOnBack(float objectDelay, bool removeCollider, bool countKillAlways) {
    host::GameObject& struck = *struckObject();
    spark();
    const bool kill = !isPlaying(struck, dyingOnBackClip);
    if (kill) score += 10;
    if (kill || countKillAlways) enemycounter += 1;
    playDeathClip(struck, dyingOnBackClip, 4);
    blood();
    if (removeCollider)
        if (host::Collider* collider = hit_.collider.get()) {
            // Later shots pass through the dying body.
            collider->setEnabled(false);
            host::Destroy(collider);
        }
    host::Destroy(&struck, objectDelay);
    return kill;
}

void GameManager::hitEnemy1() {
    host::GameObject& struck = *struckObject();
    spark();
    playDeathClip(struck, "MRG_Fire_squat", 1);
    score += 10;
    host::Destroy(armyjeep, 4.5f);
    enemycounter += 1;
    host::Ref<host::GameObject> ragdoll;
    if (LauncherRegdoll)
        ragdoll = host::Instantiate(LauncherRegdoll, hit_.point, struck.transform().rotation());
    blood();
    host::Destroy(&struck);
    host::Destroy(ragdoll, 4);
}

void GameManager::hitEnemy2() {
    host::GameObject& struck = *struckObject();
    spark();
    score += 10;
    enemycounter += 1;
    host::Ref<host::GameObject> ragdoll;
    if (Regdoll) ragdoll = host::Instantiate(Regdoll, hit_.point, struck.transform().rotation());
    blood();
    host::Destroy(&struck, 0.1f);
    host::Destroy(ragdoll, 4);
}

void GameManager::hitEnemy3() { dyingOnBack(0.8f, false, false); }

void GameManager::hitEnemy4() {
    dyingOnBack(0.8f, false, false);
    host::Destroy(truck, 4.5f);
}

void GameManager::hitEnemy5() {
    if (dyingOnBack(1, true, true)) w += 1;
}

void GameManager::hitEnemy6() {
    if (dyingOnBack(1.2f, true, true)) t = 1;
}

void GameManager::hitEnemy7() {
    if (dyingOnBack(1.2f, true, false)) u += 1;
}

void GameManager::hitEnemy8() { dyingOnBack(0.8f, false, false); }

void GameManager::hitEnemy9() { dyingOnBack(0.8f, false, false); }

void GameManager::hitTowerEnemy() { dyingOnBack(1, false, false); }

// One hit counter for every heli-borne soldier of the scene: each fifth hit kills the one it
// strikes.
void GameManager::HitHeliEnemy() {
    host::GameObject& struck = *struckObject();
    spark();
    heliEnemyHealth += 1;
    if (heliEnemyHealth != 5) return;
    if (!isPlaying(struck, dyingSquatClip)) {
        host::Destroy(bloodEffect, 1);
        score += 10;
        enemycounter += 1;
    }
    playDeathClip(struck, dyingSquatClip, 3, 0.7f);
    host::Destroy(&struck, 1.5f);
    heliEnemyHealth = 0;
}

} // namespace game
