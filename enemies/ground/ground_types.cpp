/*
 * Adds the ground enemy classes to the type registry. The shared bases LauncherSoldier,
 * BorrowedRocketLauncher and WaveSpawner are absent because they carry no typeName or Reflect of
 * their own.
 */
#include "enemies/ground/ground_types.h"

#include "enemies/ground/enemy_instantiate.h"
#include "enemies/ground/enemy_moveto_target.h"
#include "enemies/ground/launcher_enemy.h"
#include "enemies/ground/rifle_enmey.h"
#include "enemies/ground/rifle_ground_enemy.h"
#include "enemies/ground/rifle_ground_enemy_menu.h"
#include "enemies/ground/soldier_sounds.h"
#include "enemies/ground/tower_enemy.h"

namespace game {

void registerGroundTypes(host::TypeRegistry& registry) {
    registry.add<Rifle_GroundEnemy>();
    registry.add<RifleEnmey>();
    registry.add<Rifle_GroundEnemy_menu>();
    registry.add<LauncherEnemy>();
    registry.add<LauncherEnemy_menu>();
    registry.add<LauncherEnemy1>();
    registry.add<TowerEnemy>();
    // Both classes inherit everything from WaveSpawner, but each name needs its own entry.
    registry.add<EnemyInstantiate>();
    registry.add<EnemyInstantiate1>();
    registry.add<EnemyMovetoTarget>();
    registry.add<SoldierSounds>();
}

} // namespace game
