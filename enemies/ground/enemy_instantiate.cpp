/*
 * Keeps the enemy slots filled from the wave table chosen in the player settings. Update first
 * queues CheckInstantiateEnemy once per table, and that call sets the table's active flag; from
 * then on checkSlots runs on each Update while the table stays selected. Slots with fixed points
 * are filled at once, while slots 2 and 7 go through a named deferred call that fills the slot and
 * then clears the pending flag. The key is read afresh at each step rather than stored.
 */
#include "enemies/ground/enemy_instantiate.h"

#include "host/core/world.h"
#include "host/math/quaternion.h"
#include "host/storage/player_prefs.h"

namespace game {

namespace {
constexpr const char* tableKey = "chkforgunselection";
constexpr float rifleSlotDelay = 6;
constexpr float launcherSlotDelay = 4;
constexpr int rifleSlot = 2;
constexpr int launcherSlot = 7;

int selectedTable() { return host::PlayerPrefs::GetInt(tableKey); }
// Tables count from 1, so a key value of 0 or 5 selects none and no slot is checked.
bool isTable(int k) { return k >= 1 && k <= WaveSpawner::tableCount; }
} // namespace

void WaveSpawner::Update() {
    for (int table = 1; table <= tableCount; ++table) {
        bool* scheduled = scheduledFlag(table);
        if (!*scheduled && selectedTable() == table) {
            // The scheduled flag is set along with the call, so the next frame does not queue it
            // again.
            Invoke("CheckInstantiateEnemy", 0);
            *scheduled = true;
        }
        if (*activeFlag(table) && selectedTable() == table) checkSlots(table);
    }
}

void WaveSpawner::checkSlots(int table) {
    const auto& limit = limits[size_t(table - 1)];
    bool& pending = *pendingFlag(table);
    // Slots 2 and 7 have empty entries because they spawn at markers; the entries keep the index
    // at slot - 1.
    const host::Vector3 fixedPoints[slotCount] = {position1, {},        position3, position4,
                                                  position5, position6, {}};
    for (int slot = 1; slot <= slotCount; ++slot) {
        if (liveRef(slot)) continue;
        int& count = counter(table, slot);
        // Counters start at 1, so a limit of 2 gives two spawns: the checks see 1, then 2, and
        // stop at 3.
        if (count > limit[size_t(slot - 1)]) continue;
        if (slot == rifleSlot || slot == launcherSlot) {
            // One delayed spawn at a time: with both slots empty, slot 2 is queued first and
            // spawns after 6 s, and slot 7 is queued only after that, so it appears about 10 s in.
            if (pending) continue;
            Invoke(slot == rifleSlot ? "RifleEnemyInstantiate2" : "LanucherEnemyInstantiate",
                   slot == rifleSlot ? rifleSlotDelay : launcherSlotDelay);
            pending = true;
            // Counted when queued, not when the enemy appears.
            ++count;
            continue;
        }
        if (!templateOf(slot)) continue; // nothing to spawn from: the slot is not counted
        spawnInto(slot, templateOf(slot), fixedPoints[slot - 1]);
        ++count;
    }
}

void WaveSpawner::CheckInstantiateEnemy() {
    int k = selectedTable();
    if (isTable(k)) *activeFlag(k) = true;
}

void WaveSpawner::RifleEnemyInstantiate2() {
    // The pending flag is cleared even if the marker is unset, since otherwise both delayed slots
    // would stay blocked.
    if (enmPos2) spawnInto(rifleSlot, enemy2, enmPos2->position());
    clearPendingOfSelectedTable();
}

void WaveSpawner::LanucherEnemyInstantiate() {
    if (enmPos3) spawnInto(launcherSlot, enemy7, enmPos3->position());
    clearPendingOfSelectedTable();
}

void WaveSpawner::clearPendingOfSelectedTable() {
    int k = selectedTable();
    if (isTable(k)) *pendingFlag(k) = false;
}

void WaveSpawner::spawnInto(int slot, const host::Ref<host::GameObject>& original, host::Vector3 at) {
    if (!original) return;
    // Storing the new object here is what makes checkSlots see the slot as occupied.
    liveRef(slot) = host::Instantiate(original, at, host::Quaternion::identity());
}

host::GameObject* WaveSpawner::liveEnemy(int slot) const {
    return const_cast<WaveSpawner*>(this)->liveRef(slot).get();
}

// Maps a table (1 to 4) and a slot (1 to 7) to its separately named field through member pointers,
// and returns a reference so that checkSlots can increment the field itself.
int& WaveSpawner::counter(int table, int slot) {
    static constexpr int WaveSpawner::*counters[tableCount][slotCount] = {
        {&WaveSpawner::a, &WaveSpawner::b, &WaveSpawner::c, &WaveSpawner::d, &WaveSpawner::e, &WaveSpawner::f,
         &WaveSpawner::g},
        {&WaveSpawner::aa, &WaveSpawner::bb, &WaveSpawner::cc, &WaveSpawner::dd, &WaveSpawner::ee,
         &WaveSpawner::ff, &WaveSpawner::gg},
        {&WaveSpawner::aaa, &WaveSpawner::bbb, &WaveSpawner::ccc, &WaveSpawner::ddd, &WaveSpawner::eee,
         &WaveSpawner::fff, &WaveSpawner::ggg},
        {&WaveSpawner::aaaa, &WaveSpawner::bbbb, &WaveSpawner::cccc, &WaveSpawner::dddd, &WaveSpawner::eeee,
         &WaveSpawner::ffff, &WaveSpawner::gggg},
    };
    return this->*counters[table - 1][slot - 1];
}

host::Ref<host::GameObject>& WaveSpawner::templateOf(int slot) {
    host::Ref<host::GameObject>* slots[slotCount] = {&enemy1, &enemy2, &enemy3, &enemy4,
                                                     &enemy5, &enemy6, &enemy7};
    return *slots[slot - 1];
}

host::Ref<host::GameObject>& WaveSpawner::liveRef(int slot) {
    host::Ref<host::GameObject>* slots[slotCount] = {&enemyIns1, &enemyIns2, &enemyIns3, &enemyIns4,
                                                     &enemyIns5, &enemyIns6, &enemyIns7};
    return *slots[slot - 1];
}

bool* WaveSpawner::scheduledFlag(int table) {
    bool* flags[tableCount] = {&startposition, &startposition1, &startposition2, &startposition3};
    return flags[table - 1];
}

bool* WaveSpawner::activeFlag(int table) {
    bool* flags[tableCount] = {&enemyinstantiate, &enemyinstantiate1, &enemyinstantiate2, &enemyinstantiate3};
    return flags[table - 1];
}

bool* WaveSpawner::pendingFlag(int table) {
    bool* flags[tableCount] = {&isSoliderInstantiate, &isSoliderInstantiate1, &isSoliderInstantiate2,
                               &isSoliderInstantiate3};
    return flags[table - 1];
}

} // namespace game
