// The wave spawners: wave tables chosen by "chkforgunselection", slot limits, the shared
// pending flag of the two delayed slots, refills after kills and the deferred activation.
#include <string>
#include <unordered_set>

#include "enemies/ground/enemy_instantiate.h"
#include "tests/enemies/ground/ground_fixture.h"

namespace {

using game::WaveSpawner;
using groundtest::GroundTest;

// Plays the spawners in a headless World frame by frame and checks which slots hold an enemy,
// when, and how often. A test stores the wave table's number under the settings key, builds a
// spawner with seven templates and two markers, then advances frames; the spawner polls the key
// and fills its slots by itself. Results are read back through liveEnemy, counter and
// delayedSpawnPending, with tables and slots numbered from 1. The frame loop with kills gathers
// its findings in two shared members, which a test that plays several cases must reset between
// them.
class WaveSpawnerTest : public GroundTest {
protected:
    // Returns the base class, so one test body can drive either spawner class. The two markers
    // stand at x 10 and x -10, which lets a test tell from an enemy's position which marker it was
    // spawned at.
    template <class T = game::EnemyInstantiate>
    WaveSpawner& makeSpawner() {
        host::GameObject& go = host::GameObject::Create("Spawner");
        auto& s = go.AddComponent<T>();
        host::Ref<host::GameObject>* slots[] = {&s.enemy1, &s.enemy2, &s.enemy3, &s.enemy4,
                                                &s.enemy5, &s.enemy6, &s.enemy7};
        // Slot n gets a template named "En", so a spawned copy's name, such as "E6(Clone)", shows
        // which template it came from.
        for (int i = 0; i < 7; ++i)
            *slots[i] = &makeTemplate("E" + std::to_string(i + 1), [](host::GameObject&) {});
        s.enmPos2 = &makePlayer({10, 0, 10}, "RifleMarker", "Untagged").transform();
        s.enmPos3 = &makePlayer({-10, 0, 10}, "LauncherMarker", "Untagged").transform();
        return s;
    }
    int alive() const {
        int n = 0;
        for (int slot = 1; slot <= 7; ++slot)
            n += spawner->liveEnemy(slot) ? 1 : 0;
        return n;
    }
    // Runs `seconds`, killing every live enemy every `killEvery` s; counts what was spawned.
    void playWithKills(double seconds, double killEvery) {
        // Rounded to whole frames: 0.5 s gives 30, and 0 gives 0, which turns the killing off
        // below.
        int framesPerKill = int(killEvery * 60 + 0.5);
        // Takes the current World, not the fixture's own, because a test may have made a fresh one
        // for its case.
        host::World& current = host::World::require();
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            current.frame(groundtest::frame60);
            // Recorded before the kills below, so an enemy killed in this frame is still counted.
            // The set keeps ids, so one that lives for many frames counts once.
            for (int slot = 1; slot <= 7; ++slot)
                if (host::GameObject* e = spawner->liveEnemy(slot)) spawned.insert(host::idOf(e));
            maxAlive = std::max(maxAlive, alive());
            // With 30 frames per kill this is true at i = 29, 59, 89 and so on.
            if (framesPerKill > 0 && i % framesPerKill == framesPerKill - 1)
                for (int slot = 1; slot <= 7; ++slot)
                    if (host::GameObject* e = spawner->liveEnemy(slot)) host::Destroy(e);
        }
    }

    WaveSpawner* spawner = nullptr;
    std::unordered_set<host::ObjectId> spawned; // every enemy ever seen in a slot
    int maxAlive = 0;
};

TEST_F(WaveSpawnerTest, SpawnsNothingWithoutAWaveTable) {
    for (int key : {-1, 0, 5, 99}) {
        SCOPED_TRACE(key);
        host::World fresh;
        if (key != -1) store.SetInt("chkforgunselection", key); // -1: the key is absent
        spawner = &makeSpawner();
        // 600 frames are 10 s, longer than the 6 s and 4 s delays of the delayed slots, so a late
        // spawn would show too.
        fresh.frames(600, groundtest::frame60);
        EXPECT_EQ(alive(), 0);
        for (int t = 1; t <= 4; ++t)
            EXPECT_FALSE(spawner->tableActive(t));
        // The store belongs to the fixture and outlives each fresh World, so the key would
        // otherwise carry over into the next pass.
        store.DeleteKey("chkforgunselection");
    }
}

TEST_F(WaveSpawnerTest, FirstSpawnsComeInTheFrameAfterTheKeyIsFirstSeen) {
    spawner = &makeSpawner();
    // The spawner runs without the key first, which proves that it goes on looking for it after
    // its start.
    world.frames(5, groundtest::frame60);
    store.SetInt("chkforgunselection", 1);
    world.frame(groundtest::frame60);
    EXPECT_EQ(alive(), 0) << "the activation is a deferred call";
    EXPECT_TRUE(spawner->tableActive(1));
    world.frame(groundtest::frame60);
    // Slots 2 and 7 are missing from the five because their spawns are delayed.
    EXPECT_EQ(alive(), 5) << "slots 1 and 3 to 6 at once";
    host::Vector3 p1 = spawner->liveEnemy(1)->transform().position();
    EXPECT_FLOAT_EQ(p1.x, 133.3785f);
    EXPECT_FLOAT_EQ(p1.y, -4.117751f);
    EXPECT_FLOAT_EQ(p1.z, -30.32262f);
    EXPECT_EQ(spawner->liveEnemy(6)->name, "E6(Clone)");
    host::Vector3 p6 = spawner->liveEnemy(6)->transform().position();
    EXPECT_FLOAT_EQ(p6.x, 65.65038f);
    EXPECT_FLOAT_EQ(p6.z, -48.07297f);
}

TEST_F(WaveSpawnerTest, DelayedSlotsShareOnePendingFlagRifleFirstThenLauncher) {
    store.SetInt("chkforgunselection", 1);
    spawner = &makeSpawner();
    // The first frame sees the key and defers the activation; the second runs it and schedules
    // slot 2.
    world.frames(2, groundtest::frame60);
    EXPECT_TRUE(spawner->delayedSpawnPending(1));
    EXPECT_EQ(spawner->counter(1, 2), 2) << "counts the scheduled spawn";
    EXPECT_EQ(spawner->counter(1, 7), 1) << "held back by slot 2's pending spawn";
    // 5.9 s is 354 frames and the 0.1 s below adds 6, which makes the 360 frames of slot 2's
    // delay.
    run(5.9);
    EXPECT_EQ(spawner->liveEnemy(2), nullptr);
    run(0.1);
    ASSERT_NE(spawner->liveEnemy(2), nullptr) << "6 s after it was found empty";
    EXPECT_FLOAT_EQ(spawner->liveEnemy(2)->transform().position().x, 10);
    world.frame(groundtest::frame60);
    EXPECT_EQ(spawner->counter(1, 7), 2) << "slot 7 scheduled once the flag cleared";
    run(3.9);
    EXPECT_EQ(spawner->liveEnemy(7), nullptr);
    // 234 frames have passed since slot 7 was scheduled; these 9 make 243, just over the 240 of
    // its 4 s delay.
    run(0.15);
    ASSERT_NE(spawner->liveEnemy(7), nullptr) << "4 s later";
    EXPECT_FLOAT_EQ(spawner->liveEnemy(7)->transform().position().x, -10);
    EXPECT_EQ(spawner->liveEnemy(7)->name, "E7(Clone)");
}

TEST_F(WaveSpawnerTest, ASlotRefillsAfterAKillUpToItsLimit) {
    store.SetInt("chkforgunselection", 1);
    spawner = &makeSpawner();
    world.frames(2, groundtest::frame60);
    host::Ref<host::GameObject> first = spawner->liveEnemy(1);
    run(3);
    EXPECT_EQ(spawner->liveEnemy(1), first.get()) << "a live enemy is never replaced";
    host::Destroy(first);
    world.frame(groundtest::frame60); // destroyed at the end of this frame
    // The slot reads as empty only after the destroy has taken effect, so the refill needs this
    // second frame.
    world.frame(groundtest::frame60);
    ASSERT_NE(spawner->liveEnemy(1), nullptr) << "slot 1 may spawn twice under table 1";
    EXPECT_NE(spawner->liveEnemy(1), first.get());
    host::Destroy(spawner->liveEnemy(1));
    run(1);
    EXPECT_EQ(spawner->liveEnemy(1), nullptr) << "its limit is spent";
    host::Destroy(spawner->liveEnemy(3));
    run(1);
    EXPECT_EQ(spawner->liveEnemy(3), nullptr) << "slot 3 spawns once under table 1";
}

// One wave table and the sum of its seven slot limits, which is how many enemies it can spawn in
// all.
struct TableCase {
    int key;
    int total;
};

TEST_F(WaveSpawnerTest, EachWaveTableSpawnsItsTotalAndNeverMoreThanSevenAlive) {
    const TableCase cases[] = {{1, 11}, {2, 16}, {3, 21}, {4, 36}};
    for (const auto& c : cases) {
        for (bool secondClass : {false, true}) {
            SCOPED_TRACE("table " + std::to_string(c.key) +
                         (secondClass ? " EnemyInstantiate1" : " EnemyInstantiate"));
            host::World fresh;
            store.SetInt("chkforgunselection", c.key);
            spawner = secondClass ? &makeSpawner<game::EnemyInstantiate1>()
                                  : &makeSpawner<game::EnemyInstantiate>();
            spawned.clear();
            maxAlive = 0;
            // 9000 frames with a kill round every 30, so the limits end the spawning and not a
            // lack of empty slots or of time for the delayed ones.
            playWithKills(150, 0.5);
            EXPECT_EQ(int(spawned.size()), c.total);
            EXPECT_LE(maxAlive, 7);
            // Ties the expected total to the limits themselves: a changed limit must be matched in
            // the cases above. The array counts from 0, so table 4, slot 7 is limits[3][6].
            int limitSum = 0;
            for (int slot = 1; slot <= 7; ++slot)
                limitSum += WaveSpawner::limits[size_t(c.key - 1)][size_t(slot - 1)];
            EXPECT_EQ(limitSum, c.total);
        }
    }
}

TEST_F(WaveSpawnerTest, WithoutKillsTableOneHoldsSevenAlive) {
    store.SetInt("chkforgunselection", 1);
    spawner = &makeSpawner();
    // 20 s covers both delayed spawns, which come one after the other about 10 s in. With no kills
    // the slots never empty, so only 7 of table 1's 11 spawns happen.
    playWithKills(20, 0);
    EXPECT_EQ(alive(), 7);
    EXPECT_EQ(int(spawned.size()), 7);
}

TEST_F(WaveSpawnerTest, SpawnsWaitWhileTimeStandsStill) {
    store.SetInt("chkforgunselection", 1);
    spawner = &makeSpawner();
    world.frames(2, groundtest::frame60);
    world.time().timeScale = 0;
    // These are 30 s of frames, but game time stands still, so slot 2's delay of 6 s does not run
    // down.
    run(30);
    EXPECT_EQ(spawner->liveEnemy(2), nullptr);
    world.time().timeScale = 1;
    run(6.05);
    EXPECT_NE(spawner->liveEnemy(2), nullptr);
}

} // namespace
