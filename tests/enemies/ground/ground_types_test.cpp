// Content reaches the ground enemies by class name, field name and called-method name.
#include <string>
#include <vector>

#include "tests/enemies/ground/ground_fixture.h"

namespace {

// Checks that the type registry knows the ground behaviours by the exact names that content uses,
// and that a new World resets their statics. A table lists a class name with field and method
// names, and one test looks these up in the registry; the other sets statics away from their
// launch values and makes a World. Both first build RegisteredTypes, since the lookups and the
// reset depend on the registration. Renaming a listed member in the game code without its
// registered name staying the same makes the first test fail.
struct TypeCase {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::string> methods; // called by name: deferred and repeating calls, clip events
};

// The spellings are those of the registered names, so "RifleEnmey", "rocketPostion" and
// "LanucherEnemyInstantiate" must stay as they are; a corrected spelling would no longer be found.
// The two spawner rows name only some of their fields, and the count of 37 checked below covers
// the rest for EnemyInstantiate.
const TypeCase types[] = {
    {"Rifle_GroundEnemy",
     {"player", "buildings_tag", "target", "model", "muzzelFlash", "muzzelFlashPosition", "moveAnim",
      "attackAnim", "dieAnim", "zombieFootStep", "zombieAttack1", "zombieAttack2", "localSpeed", "attackDist",
      "attackDist_1", "firstChild", "reloadAnime"},
     {"Anim", "ZombieRun", "ZombieHitPlayer"}},
    {"RifleEnmey",
     {"model", "muzzelFlash", "muzzelFlashPosition", "idleAnim", "attackAnim", "dieAnim", "attackDist"},
     {"Anim", "ShowMuzzleEffect"}},
    {"Rifle_GroundEnemy_menu",
     {"player", "target", "model", "muzzelFlash", "muzzelFlashPosition", "moveAnim", "attackAnim", "dieAnim",
      "zombieFootStep", "zombieAttack1", "zombieAttack2", "localSpeed", "attackDist"},
     {"Anim", "ZombieRun", "ZombieHitPlayer"}},
    {"LauncherEnemy",
     {"attackDist", "attackAnim", "dieAnim", "rocketObject", "rocketPostion", "zombieFootStep",
      "zombieAttack1", "zombieAttack2", "lookAtTarget", "model"},
     {"Anim", "DestroyRocket", "HideRocket", "ZombieRun", "ZombieHitPlayer"}},
    {"LauncherEnemy_menu",
     {"attackDist", "attackAnim", "dieAnim", "rocketPostion", "zombieFootStep", "zombieAttack1",
      "zombieAttack2", "lookAtTarget", "model"},
     {"Anim", "HideRocket", "ZombieRun", "ZombieHitPlayer"}},
    {"LauncherEnemy1",
     {"attackDist", "attackAnim", "dieAnim", "rocketPostion", "zombieFootStep", "zombieAttack1",
      "zombieAttack2", "lookAtTarget", "model"},
     {"Anim", "HideRocket", "ZombieRun", "ZombieHitPlayer"}},
    {"TowerEnemy",
     {"runPoint", "stairPoint", "walkPoint", "target", "model", "muzzelFlash", "muzzelFlashPosition",
      "moveAnim", "attackAnim", "dieAnim", "idleAnim", "localSpeed", "runDist", "stairDist", "moveDist"},
     {"Anim"}},
    {"EnemyInstantiate",
     {"enemy1", "enemy7", "enmPos2", "enmPos3", "a", "g", "aa", "gg", "aaa", "ggg", "aaaa", "gggg"},
     {"CheckInstantiateEnemy", "RifleEnemyInstantiate2", "LanucherEnemyInstantiate"}},
    {"EnemyInstantiate1",
     {"enemy1", "enemy7", "enmPos2", "enmPos3", "a", "g", "aa", "gg", "aaa", "ggg", "aaaa", "gggg"},
     {"CheckInstantiateEnemy", "RifleEnemyInstantiate2", "LanucherEnemyInstantiate"}},
    {"EnemyMovetoTarget", {"target", "pspeed", "firstChild"}, {}},
    {"SoldierSounds", {"zombieFootStep", "zombieAttack1", "zombieAttack2"}, {"ZombieRun", "ZombieHitPlayer"}},
};

TEST(GroundTypes, EveryBehaviourIsRegisteredWithItsFieldsAndCalledMethods) {
    groundtest::RegisteredTypes registered;
    auto& registry = host::TypeRegistry::instance();
    for (const auto& c : types) {
        // Adds the class name to a failure message, which would otherwise name only the field or
        // method.
        SCOPED_TRACE(c.name);
        const host::TypeInfo* info = registry.find(c.name);
        // Ends the test on an unknown class, because the lines below dereference info.
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isBehaviour);
        for (const auto& f : c.fields)
            EXPECT_NE(info->field(f), nullptr) << "field " << f;
        for (const auto& m : c.methods)
            EXPECT_NE(info->method(m), nullptr) << "method " << m;
    }
    const host::TypeInfo* spawner = registry.find("EnemyInstantiate");
    ASSERT_NE(spawner, nullptr);
    // The counters are one per table and slot, 4 * 7 = 28, named a to g for one table and aa to
    // gg, aaa to ggg and aaaa to gggg for the others. With 7 templates and 2 markers that makes
    // 37, so a registered field added to the class must be counted here.
    EXPECT_EQ(spawner->fields.size(), 37u) << "7 templates, 2 markers and 28 counters";
}

TEST(GroundTypes, StaticsGoBackToTheirLaunchValuesWithANewWorld) {
    groundtest::RegisteredTypes registered;
    // Each static gets the opposite of its launch value, or the checks below would pass without a
    // reset. onetime launches as true, so it alone is set to false.
    game::LauncherEnemy::isRocketFire = true;
    game::LauncherEnemy1::isRocketFire = true;
    game::Rifle_GroundEnemy::onetime = false;
    game::Rifle_GroundEnemy_menu::isZombieHitPlayer = true;
    // Making the World is what resets the statics; no frame has to run. This works only for types
    // registered before it is made.
    host::World fresh;
    EXPECT_FALSE(game::LauncherEnemy::isRocketFire);
    EXPECT_FALSE(game::LauncherEnemy1::isRocketFire);
    EXPECT_TRUE(game::Rifle_GroundEnemy::onetime);
    EXPECT_FALSE(game::Rifle_GroundEnemy_menu::isZombieHitPlayer);
}

} // namespace
