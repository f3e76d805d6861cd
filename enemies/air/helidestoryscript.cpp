#include "enemies/air/helidestoryscript.h"

#include "host/core/time.h"
#include "host/core/world.h"
#include "mission/game_manager.h"

namespace game {

namespace {
constexpr float spinRate = 50; // degrees per second about the helicopter's own z axis
constexpr float sinkRate = 10; // world units per second, straight down
constexpr float trailLife = 5; // cut to 3 s by the idle schedule of the same frame
constexpr float copyLife = 3;  // the latest trail or explosion copy
constexpr float smokeLife = 8;
constexpr float crashSmokeLife = 10; // cut to 8 s by the schedule that follows it
constexpr float blastLife = 2;       // dieEffects4 and dieEffects6
constexpr float helicopterLinger = 0.1f;
constexpr float wreckLife = 10;
} // namespace

void helidestoryscript::Reflect(host::TypeBuilder<helidestoryscript>& t) {
    t.field("dieEffects1", &helidestoryscript::dieEffects1);
    t.field("dieEffects2", &helidestoryscript::dieEffects2);
    t.field("dieEffects3", &helidestoryscript::dieEffects3);
    t.field("dieEffects4", &helidestoryscript::dieEffects4);
    t.field("dieEffects5", &helidestoryscript::dieEffects5);
    t.field("dieEffects6", &helidestoryscript::dieEffects6);
    t.field("destroyheli", &helidestoryscript::destroyheli);
    t.field("destroyheli1", &helidestoryscript::destroyheli1);
    t.field("timeOut", &helidestoryscript::timeOut);
    t.field("enemyhelicopter", &helidestoryscript::enemyhelicopter);
    t.field("smokeEffectpartical", &helidestoryscript::smokeEffectpartical);
    t.field("smokeEffectpart1", &helidestoryscript::smokeEffectpart1);
    t.field("instance", &helidestoryscript::instance);
}

void helidestoryscript::Update() {
    if (GameManager::enemyHelifire_2 && !isterrainhit) fall();
    // Rescheduling every frame never postpones anything: the earliest destruction time wins.
    host::Destroy(instance, copyLife);
    host::Destroy(smokeEffectpart1, smokeLife);
}

void helidestoryscript::fall() {
    const float dt = host::Time::deltaTime();
    transform().Rotate({0, 0, spinRate * dt});
    instance = spawnHere(dieEffects1);
    host::Destroy(instance, trailLife);
    transform().Translate({0, -sinkRate * dt, 0}, host::Space::World);
    if (!(transform().position().y > crashHeight) && !onetime) crash();
    host::Destroy(smokeEffectpart1, smokeLife);
    host::Destroy(instance, copyLife);
}

void helidestoryscript::crash() {
    dieEffects4 = spawnHere(dieEffects3);
    dieEffects6 = spawnHere(dieEffects5);
    smokeEffectpart1 = spawnHere(smokeEffectpartical);
    instance = spawnHere(dieEffects2);
    destroyheli1 = spawnHere(destroyheli);
    host::Destroy(dieEffects4, blastLife);
    host::Destroy(dieEffects6, blastLife);
    host::Destroy(enemyhelicopter, helicopterLinger);
    host::Destroy(destroyheli1, wreckLife);
    host::Destroy(instance, copyLife);
    host::Destroy(smokeEffectpart1, crashSmokeLife);
    isterrainhit = true;
    onetime = true;
}

// An effect template left empty in the scene spawns nothing (and its copy field holds nothing).
host::Ref<host::GameObject> helidestoryscript::spawnHere(const host::Ref<host::GameObject>& effect) const {
    if (!effect) return {};
    return host::Instantiate(effect, transform().position(), transform().rotation());
}

} // namespace game
