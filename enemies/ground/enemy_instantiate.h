#pragma once
// The wave spawners: seven spawn slots, each holding at most one live enemy and refilled after
// its enemy is gone, up to a per-slot limit from one of four wave tables that the settings key
// "chkforgunselection" selects. Slots 1 and 3 to 6 spawn at once at fixed points; slot 2 (a
// rifle soldier, after 6 s) and slot 7 (a rocket launcher, after 4 s) spawn at two markers and
// share one pending flag per table.
//
// EnemyInstantiate and EnemyInstantiate1 are the same spawner under two class names.
#include <array>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace game {

class WaveSpawner : public host::Behaviour {
public:
    static constexpr int slotCount = 7;
    static constexpr int tableCount = 4;
    // How many enemies each slot may spawn over a mission, per wave table.
    static constexpr std::array<std::array<int, slotCount>, tableCount> limits{{
        {2, 1, 1, 1, 1, 1, 4},
        {2, 1, 2, 1, 1, 1, 8},
        {2, 2, 3, 2, 3, 2, 7},
        {5, 4, 4, 4, 4, 4, 11},
    }};

    host::Ref<host::GameObject> enemy1, enemy2, enemy3, enemy4, enemy5, enemy6, enemy7;
    host::Ref<host::Transform> enmPos2; // spawn marker of slot 2
    host::Ref<host::Transform> enmPos3; // spawn marker of slot 7
    // Spawn counters of slots 1 to 7 under wave tables 1, 2, 3 and 4.
    int a = 1, b = 1, c = 1, d = 1, e = 1, f = 1, g = 1;
    int aa = 1, bb = 1, cc = 1, dd = 1, ee = 1, ff = 1, gg = 1;
    int aaa = 1, bbb = 1, ccc = 1, ddd = 1, eee = 1, fff = 1, ggg = 1;
    int aaaa = 1, bbbb = 1, cccc = 1, dddd = 1, eeee = 1, ffff = 1, gggg = 1;

    void Update() override;

    // Activates the wave table the key selects; runs as the deferred call "CheckInstantiateEnemy".
    void CheckInstantiateEnemy();
    // Spawns slot 2 at enmPos2; runs as the deferred call "RifleEnemyInstantiate2".
    void RifleEnemyInstantiate2();
    // Spawns slot 7 at enmPos3; runs as the deferred call "LanucherEnemyInstantiate".
    void LanucherEnemyInstantiate();

    // The live enemy of slot 1..7, or nullptr.
    host::GameObject* liveEnemy(int slot) const;
    int& counter(int table, int slot);
    bool tableActive(int table) const { return *activeFlag(table); }
    bool delayedSpawnPending(int table) const { return *pendingFlag(table); }

    template <class T>
    static void reflectFields(host::TypeBuilder<T>& t);

private:
    void checkSlots(int table);
    void spawnInto(int slot, const host::Ref<host::GameObject>& original, host::Vector3 at);
    host::Ref<host::GameObject>& templateOf(int slot);
    host::Ref<host::GameObject>& liveRef(int slot);
    bool* scheduledFlag(int table);
    bool* activeFlag(int table);
    bool* pendingFlag(int table);
    const bool* activeFlag(int table) const { return const_cast<WaveSpawner*>(this)->activeFlag(table); }
    const bool* pendingFlag(int table) const { return const_cast<WaveSpawner*>(this)->pendingFlag(table); }
    void clearPendingOfSelectedTable();

    // Fixed spawn points of slots 1 and 3 to 6, in the mission scene laid out for this spawner.
    host::Vector3 position1{133.3785f, -4.117751f, -30.32262f};
    host::Vector3 position3{120.2674f, -4.085366f, -53.38338f};
    host::Vector3 position4{109.0947f, -4.117751f, -30.7433f};
    host::Vector3 position5{66.17226f, -4.079116f, -44.67638f};
    host::Vector3 position6{65.65038f, -4.117751f, -48.07297f};
    host::Ref<host::GameObject> enemyIns1, enemyIns2, enemyIns3, enemyIns4, enemyIns5, enemyIns6, enemyIns7;
    bool startposition = false, enemyinstantiate = false, isSoliderInstantiate = false;
    bool startposition1 = false, enemyinstantiate1 = false, isSoliderInstantiate1 = false;
    bool startposition2 = false, enemyinstantiate2 = false, isSoliderInstantiate2 = false;
    bool startposition3 = false, enemyinstantiate3 = false, isSoliderInstantiate3 = false;
};

class EnemyInstantiate : public WaveSpawner {
public:
    static constexpr const char* typeName = "EnemyInstantiate";
    static void Reflect(host::TypeBuilder<EnemyInstantiate>& t) { reflectFields(t); }
};

class EnemyInstantiate1 : public WaveSpawner {
public:
    static constexpr const char* typeName = "EnemyInstantiate1";
    static void Reflect(host::TypeBuilder<EnemyInstantiate1>& t) { reflectFields(t); }
};

template <class T>
void WaveSpawner::reflectFields(host::TypeBuilder<T>& t) {
    t.field("enemy1", &T::enemy1);
    t.field("enemy2", &T::enemy2);
    t.field("enemy3", &T::enemy3);
    t.field("enemy4", &T::enemy4);
    t.field("enemy5", &T::enemy5);
    t.field("enemy6", &T::enemy6);
    t.field("enemy7", &T::enemy7);
    t.field("enmPos2", &T::enmPos2);
    t.field("enmPos3", &T::enmPos3);
    t.field("a", &T::a);
    t.field("b", &T::b);
    t.field("c", &T::c);
    t.field("d", &T::d);
    t.field("e", &T::e);
    t.field("f", &T::f);
    t.field("g", &T::g);
    t.field("aa", &T::aa);
    t.field("bb", &T::bb);
    t.field("cc", &T::cc);
    t.field("dd", &T::dd);
    t.field("ee", &T::ee);
    t.field("ff", &T::ff);
    t.field("gg", &T::gg);
    t.field("aaa", &T::aaa);
    t.field("bbb", &T::bbb);
    t.field("ccc", &T::ccc);
    t.field("ddd", &T::ddd);
    t.field("eee", &T::eee);
    t.field("fff", &T::fff);
    t.field("ggg", &T::ggg);
    t.field("aaaa", &T::aaaa);
    t.field("bbbb", &T::bbbb);
    t.field("cccc", &T::cccc);
    t.field("dddd", &T::dddd);
    t.field("eeee", &T::eeee);
    t.field("ffff", &T::ffff);
    t.field("gggg", &T::gggg);
    t.method("CheckInstantiateEnemy", &T::CheckInstantiateEnemy);
    t.method("RifleEnemyInstantiate2", &T::RifleEnemyInstantiate2);
    t.method("LanucherEnemyInstantiate", &T::LanucherEnemyInstantiate);
}

} // namespace game
