// Firing, the scope toggle and what a shot's ray strikes.
#include <string_view>

#include "enemies/air/heli_wing.h"
#include "enemies/air/helidestoryscript.h"
#include "host/anim/animation.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/render/camera.h"
#include "mission/game_manager.h"
#include "mission/mission_keys.h"
#include "mission/oil_drum_credit.h"

namespace game {

// One trigger pull, from the pacing gate to the ray. The gate returns before anything is counted,
// played or scheduled, so a refused call leaves no trace. An accepted one ends in OnColliderHit,
// which decides what the shot struck.
void GameManager::BulletFire() {
    // The gun's "Fire" clip is its fire interval: no shot while it plays. Without the clip a
    // shot still goes off, but never twice in one frame.
    host::AnimationState* fireState = nullptr;
    // A missing gun, a gun without an Animation and an Animation without the clip all leave
    // fireState null, and all three fall back to the limit of one shot per frame.
    if (GunMachine)
        if (auto anim = GunMachine->GetComponent<host::Animation>()) fireState = anim->state("Fire");
    if (fireState ? fireState->enabled : m_LastFrameShot == host::Time::frameCount()) return;
    // The flag keeps the warning to one line instead of one for every unpaced shot.
    if (!fireState && !warnedNoGun_) {
        warnedNoGun_ = true;
        host::log::warnf(
            "GameManager: GunMachine has no clip player with a 'Fire' clip; shots are not paced");
    }

    playerGunBurst += 1;
    m_LastFrameShot = host::Time::frameCount();
    if (effectsSoundOn()) {
        playAtCamera(FireSound);
        playOwnOneShot(FireSound, 2);
    }
    // Starting the clip closes the gate above for the calls that follow.
    if (fireState) GunMachine->GetComponent<host::Animation>()->Play("Fire");
    Invoke("muzzle_start", 0);
    Invoke("muzzle_stop", 0.08f);
    HeliWing::wingsSpeed = 4000;
    OnColliderHit();
}

void GameManager::Zoombtns() { isSnipper = !isSnipper; }

// Casts the shot's ray alone: no pacing, burst count, gun sound or clip.
void GameManager::HitFire() { OnColliderHit(); }

namespace {
// How the muzzle shows a hit before the tag's own action: flashed (lit, out 0.15 s later), lit
// until the shot's own stop, or left to the action.
enum class Muzzle { Own, Flash, Light };
struct TagAction {
    std::string_view tag;
    Muzzle muzzle;
    void (GameManager::*action)();
};
} // namespace

// Casts one ray and hands the hit to the first table row whose tag matches. The result stays in
// hit_, where struckObject and spawnAtHit read it, so an action has to run before the next cast
// replaces it.
void GameManager::OnColliderHit() {
    host::Ref<host::Camera> camera = host::Camera::main();
    if (!camera) camera = GetComponent<host::Camera>();
    if (!camera) return;
    hit_ = {};
    // The ray passes 0.002 of the view's height off the exact centre, which is 2 pixels on a view
    // 1000 pixels high.
    const host::Ray ray = camera->ViewportPointToRay({0.5f, 0.498f, 0});
    if (!host::Physics::Raycast(ray, hit_, host::Physics::Infinity, host::Physics::AllLayers)) return;
    host::GameObject* struck = struckObject();
    if (!struck) return;

    // In the order of the scene's tag table; the first equal tag wins.
    static const TagAction table[] = {
        {"EnemyHeli", Muzzle::Own, &GameManager::enemyHeliHit},
        {"Enemy1", Muzzle::Flash, &GameManager::hitEnemy1},
        {"Enemy2", Muzzle::Flash, &GameManager::hitEnemy2},
        {"Enemy3", Muzzle::Flash, &GameManager::hitEnemy3},
        {"Enemy4", Muzzle::Flash, &GameManager::hitEnemy4},
        {"Enemy5", Muzzle::Flash, &GameManager::hitEnemy5},
        {"Enemy6", Muzzle::Light, &GameManager::hitEnemy6},
        {"Enemy7", Muzzle::Flash, &GameManager::hitEnemy7},
        {"Enemy8", Muzzle::Flash, &GameManager::hitEnemy8},
        {"Enemy9", Muzzle::Flash, &GameManager::hitEnemy9},
        {"TowerEnemy", Muzzle::Light, &GameManager::hitTowerEnemy},
        {"HeliEnmies", Muzzle::Flash, &GameManager::shotHeliEnemy},
        {"Container", Muzzle::Flash, &GameManager::shotContainer},
        {"HeliEffct", Muzzle::Flash, &GameManager::shotHeliEffct},
        {"Sandbags", Muzzle::Flash, &GameManager::shotSandbags},
        {"HeliPad", Muzzle::Flash, &GameManager::shotHeliPad},
        {"Terrain", Muzzle::Flash, &GameManager::shotTerrain},
        {"helieffectss", Muzzle::Flash, &GameManager::shotHeliEffectss},
        {"WoodenTower", Muzzle::Flash, &GameManager::shotWoodenTower},
        {"OilDrum", Muzzle::Own, &GameManager::oilDrum},
        {"OilDrum1", Muzzle::Light, &GameManager::oilDrum1},
    };
    // This refers to the struck object's own string, and the oil drum actions destroy that object,
    // so the tag is not read again once an action has run.
    const std::string& tag = struck->tag;
    for (const TagAction& row : table)
        if (row.tag == tag) {
            if (row.muzzle == Muzzle::Flash) flash();
            if (row.muzzle == Muzzle::Light) setMuzzleFlash(true);
            (this->*row.action)();
            return;
        }
    // Reached when something was struck but its tag has no row. A ray that hits nothing returns
    // earlier and keeps just the stop that BulletFire scheduled.
    Invoke("muzzle_stop", 0.17f);
}

// ---- what each tag does besides the kill reactions

void GameManager::shotHeliEnemy() {
    // The kill runs first, while bloodEffect still holds an earlier splash; the new one takes its
    // place afterwards.
    HitHeliEnemy();
    bloodEffect = spawnAtHit(bloodSplash); // removed by the next kill of a heli-borne soldier
}

void GameManager::shotContainer() {
    host::Destroy(spawnAtHit(metal), 1);
    playAtCamera(metalSound);
}

void GameManager::shotHeliEffct() {
    // The flag lets the first hit alone schedule the delayed smoke; later hits add just the short
    // effect and the sound.
    if (!isEffectStart) {
        isEffectStart = true;
        Invoke("SmokeEffct", 2);
    }
    host::Destroy(spawnAtHit(heiSmokeEffect), 1);
    playAtCamera(metalSound);
}

void GameManager::shotSandbags() { host::Destroy(spawnAtHit(dust), 1); }

void GameManager::shotHeliPad() { host::Destroy(spawnAtHit(prefebTerrain), 1); }

void GameManager::shotTerrain() { spawnAtHit(prefebTerrain); }

void GameManager::shotHeliEffectss() { spawnAtHit(heliEffectss); }

void GameManager::shotWoodenTower() {
    host::Destroy(spawnAtHit(wood), 1);
    playAtCamera(woodSound);
}

// ---- the enemy helicopter

void GameManager::enemyHeliHit() {
    metalEffect = spawnAtHit(metal);
    playAtCamera(metalSound);
    flash();
    host::Ref<host::GameObject> smoke = spawnAtHit(smokeEffectpartical);
    // In kinds 5 and 6 the count returns to 0 at the 10th or 50th hit and never gets this far. In
    // other kinds it stops at 60, after which a hit still sparks, smokes and flashes but no longer
    // counts or explodes.
    if (enemyHelifire_1 <= 59) {
        enemyHelifire_1 += 1;
        tanks = spawnAtHit(smallexplosion);
        host::Destroy(metalEffect, 1);
        host::Destroy(tanks, 2);
        const int kind = missionKind();
        // Mission 3 brings it down with 10 hits, mission 4 with 50.
        if ((enemyHelifire_1 > 9 && kind == 5) || (enemyHelifire_1 > 49 && kind == 6)) enemyHeliDown(smoke);
        flash();
    }
    chkforgamegui = false;
    host::Destroy(smoke, 8);
}

// Credits the helicopter once: helicounter rises only while enemyHelifire_2 is false, so the test
// must come before the flag is set. The hit count starts again from 0, and a second full run of
// hits shows the explosion without adding to helicounter.
void GameManager::enemyHeliDown(const host::Ref<host::GameObject>& smoke) {
    tankss = spawnAtHit(dieEffect);
    if (!enemyHelifire_2) helicounter += 1;
    host::Destroy(smoke, 8);
    enemyHelifire_2 = true;
    helidestoryscript::isterrainhit = false;
    enemyHelifire_1 = 0;
}

// ---- oil drums: the blast kills the rest of the group standing around the drum

void GameManager::oilDrum() {
    host::Destroy(struckObject());
    barealhit = true;
    // The credit is added in one step, so a drum that takes three enemies raises enemycounter by 3
    // at once, and noticeHitsAndKills sees a single rise and starts one crosshair flare.
    const KillCredit credit = oilDrumCredit(u, y, host::PlayerPrefs::GetInt("chkforgunselection"));
    enemycounter += credit.kills;
    score += credit.score;
    playAtCamera(explosionSound);
}

void GameManager::oilDrum1() {
    host::Destroy(struckObject());
    barealhit1 = true;
    // Unlike oilDrumCredit, this credit does not depend on the stored gun selection.
    const KillCredit credit = oilDrum1Credit(w, t);
    enemycounter += credit.kills;
    score += credit.score;
    playAtCamera(explosionSound);
}

// ---- helpers

host::GameObject* GameManager::struckObject() const {
    // The collider's own object comes first, and the hit's gameObject serves when there is no
    // collider. The result can be null, which OnColliderHit checks before it reads the tag.
    if (host::Collider* c = hit_.collider.get()) return &c->gameObject();
    return hit_.gameObject.get();
}

// Places a copy at the current hit point, turned like the manager's own transform and not along
// the struck surface. An effect that was never assigned gives an empty reference.
host::Ref<host::GameObject> GameManager::spawnAtHit(const host::Ref<host::GameObject>& original) {
    if (!original) return {};
    return host::Instantiate(original, hit_.point, transform().rotation());
}

} // namespace game
