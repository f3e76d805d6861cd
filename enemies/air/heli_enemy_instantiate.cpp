/*
 * Start sets four timers, and each one copies its own soldier template to the drop point through
 * one shared helper. The copies are kept in separate references, which spawned() hands out by
 * number.
 */
#include "enemies/air/heli_enemy_instantiate.h"

#include "host/core/log.h"
#include "host/core/world.h"

namespace game {

void HeliEnemyInstantiate::Reflect(host::TypeBuilder<HeliEnemyInstantiate>& t) {
    t.field("enemy1", &HeliEnemyInstantiate::enemy1);
    t.field("enemy2", &HeliEnemyInstantiate::enemy2);
    t.field("enemy3", &HeliEnemyInstantiate::enemy3);
    t.field("enemy4", &HeliEnemyInstantiate::enemy4);
    t.method("TopEnemyInvoke", &HeliEnemyInstantiate::TopEnemyInvoke);
    t.method("EnemySeonndInstantiate", &HeliEnemyInstantiate::EnemySeonndInstantiate);
    t.method("EnemyThirdInstantiate", &HeliEnemyInstantiate::EnemyThirdInstantiate);
    t.method("EnemyForthInstantiate", &HeliEnemyInstantiate::EnemyForthInstantiate);
}

void HeliEnemyInstantiate::Start() {
    // The second soldier comes first, at 5 s, and the first only at 8 s.
    Invoke("EnemySeonndInstantiate", 5);
    Invoke("TopEnemyInvoke", 8);
    Invoke("EnemyThirdInstantiate", 9);
    Invoke("EnemyForthInstantiate", 14);
}

void HeliEnemyInstantiate::TopEnemyInvoke() { enemyIns1 = spawnAtDropPoint(enemy1); }
void HeliEnemyInstantiate::EnemySeonndInstantiate() { enemyIns2 = spawnAtDropPoint(enemy2); }
void HeliEnemyInstantiate::EnemyThirdInstantiate() { enemyIns3 = spawnAtDropPoint(enemy3); }
void HeliEnemyInstantiate::EnemyForthInstantiate() { enemyIns4 = spawnAtDropPoint(enemy4); }

// Numbers follow the template fields, not the order of arrival: between 5 and 8 s, 2 can already
// give a soldier while 1 is still empty. Any number outside 1 to 4 gives an empty reference.
host::Ref<host::GameObject> HeliEnemyInstantiate::spawned(int which) const {
    switch (which) {
    case 1:
        return enemyIns1;
    case 2:
        return enemyIns2;
    case 3:
        return enemyIns3;
    case 4:
        return enemyIns4;
    default:
        return {};
    }
}

// Looked up at every spawn: the drop point may move (or be carried) between them.
host::Ref<host::GameObject>
HeliEnemyInstantiate::spawnAtDropPoint(const host::Ref<host::GameObject>& templ) const {
    auto dropPoint = host::GameObject::Find(dropPointName);
    if (!dropPoint || !templ) {
        // When both are missing, only the template is reported.
        host::log::warnf("HeliEnemyInstantiate on '{}': {}", name(),
                         !templ ? "a soldier template is not set" : "no scene object named \"ins\"");
        // The caller stores this empty reference and the spawn is not tried again; the other
        // timers are unaffected.
        return {};
    }
    // Only the drop point's position is used; its rotation is ignored.
    return host::Instantiate(templ, dropPoint->transform().position(), host::Quaternion::identity());
}

} // namespace game
