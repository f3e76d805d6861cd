// What a shot does by the tag of the struck hit volume: effects, sounds, the enemy helicopter's
// hit count and the oil-drum kill credits.
#include "mission/oil_drum_credit.h"
#include "mission_fixture.h"

namespace missiontest {
namespace {

// Fires single shots at tagged targets placed in front of the player and checks what the struck
// tag brings about. The fixture switches sound on and builds the mission, then shoot() resolves a
// hit and runs a frame so that spawned copies and removals show. Scenery, helicopter and drum
// cases read the manager's counters, the captured sounds and the number of "(Clone)" objects. The
// two drum credit functions are also tested alone, by tables that need no mission.
class Hits : public MissionFixture {
protected:
    void SetUp() override {
        // Set before the mission is built, so sound is on from its first frame.
        PlayerPrefs::SetString("SoundOn", "True");
        buildMission();
        frame();
    }
    void shoot() {
        // HitFire skips the gun's own flash and sound, so what the tests see comes from the struck
        // target.
        manager->HitFire();
        frame();
    }
};

struct ScenerySurface {
    const char* tag;
    const char* effect; // copy spawned at the struck point
    // False means the copy is still there after 1.1 s, not that it lasts for good.
    bool effectRemoved; // after 1 s
    const char* sound;  // at the camera, "" for none
};

inline void PrintTo(const ScenerySurface& c, std::ostream* os) { *os << c.tag; }

class SceneryTable : public Hits, public ::testing::WithParamInterface<ScenerySurface> {};

TEST_P(SceneryTable, SpawnsItsEffectAtTheStruckPoint) {
    const ScenerySurface& c = GetParam();
    target(c.tag, 40);
    frame();
    shoot();
    // ASSERT rather than EXPECT: the next line dereferences the object found by this name.
    ASSERT_EQ(countNamed(std::string(c.effect) + "(Clone)"), 1) << c.tag;
    // The target stands at 40 and the effect appears at 39.5, on its near side and not at its
    // centre.
    EXPECT_NEAR(GameObject::Find(std::string(c.effect) + "(Clone)")->transform().position().z, 39.5f, 0.01f);
    EXPECT_EQ(soundsOf(c.sound), *c.sound ? 1 : 0) << c.tag;
    runFor(1.1);
    EXPECT_EQ(countNamed(std::string(c.effect) + "(Clone)"), c.effectRemoved ? 0 : 1) << c.tag;
    EXPECT_EQ(GameManager::score, 0);
    EXPECT_EQ(GameManager::enemycounter, 0);
}

// HeliPad and Terrain share the TerrainHit effect, but only the HeliPad copy is removed.
INSTANTIATE_TEST_SUITE_P(Tags, SceneryTable,
                         ::testing::Values(ScenerySurface{"Container", "Metal", true, "metal"},
                                           ScenerySurface{"HeliEffct", "HeliHitSmoke", true, "metal"},
                                           ScenerySurface{"Sandbags", "Dust", true, ""},
                                           ScenerySurface{"HeliPad", "TerrainHit", true, ""},
                                           ScenerySurface{"Terrain", "TerrainHit", false, ""},
                                           ScenerySurface{"helieffectss", "HeliEffects", false, ""},
                                           ScenerySurface{"WoodenTower", "Splinters", true, "wood"}));

TEST_F(Hits, AnUnknownTagSpawnsNothing) {
    target("Untagged", 40);
    frame();
    // Counted after the target has had its frame, so the target is part of both numbers.
    const size_t before = world.objectCount();
    shoot();
    EXPECT_EQ(world.objectCount(), before);
}

TEST_F(Hits, OnlyTheNearestVolumeOnTheLineOfFireIsStruck) {
    target("Sandbags", 30);
    target("Enemy3", 60);
    frame();
    shoot();
    EXPECT_EQ(countNamed("Dust(Clone)"), 1);
    // Enemy3 stands behind the sandbags on the same line; a shot that passed through would have
    // counted a kill.
    EXPECT_EQ(GameManager::enemycounter, 0);
}

TEST_F(Hits, HelicopterSmokeIsScheduledOnceTwoSecondsAfterTheFirstHit) {
    target("HeliEffct", 40);
    frame();
    shoot();
    runFor(1.9);
    EXPECT_FALSE(manager->smokeEffect->activeSelf());
    shoot();
    runFor(0.2);
    EXPECT_TRUE(manager->smokeEffect->activeSelf());
    // Hidden by hand so that a second activation would show. The second hit came at 1.9 s, so its
    // own smoke would be due near 3.9 s, well inside the 2.5 s that follow.
    manager->smokeEffect->SetActive(false);
    runFor(2.5);
    EXPECT_FALSE(manager->smokeEffect->activeSelf()) << "the second hit scheduled nothing";
}

// ---- the enemy helicopter

struct HeliCase {
    int kind; // "levelno_4"
    // Shots fired in a row without a frame between them.
    int hits;
    int helicopters;
    bool down;
    // Can exceed the helicopter count, since the hit count restarts after a fall: 20 hits in
    // mission 5 give two fall effects while the counter stays at 1.
    int falls; // fall effects spawned
};

inline void PrintTo(const HeliCase& c, std::ostream* os) {
    *os << "levelno_4 " << c.kind << ", " << c.hits << " hits";
}

class EnemyHeli : public Hits, public ::testing::WithParamInterface<HeliCase> {};

TEST_P(EnemyHeli, GoesDownOnItsTenthOrFiftiethHitByMission) {
    const HeliCase& c = GetParam();
    PlayerPrefs::SetInt("levelno_4", c.kind);
    target("EnemyHeli", 80);
    frame();
    for (int i = 0; i < c.hits; ++i)
        manager->HitFire();
    frame();
    EXPECT_EQ(GameManager::helicounter, c.helicopters) << c.kind << " after " << c.hits;
    EXPECT_EQ(GameManager::enemyHelifire_2, c.down);
    EXPECT_EQ(countNamed("HeliFall(Clone)"), c.falls);
}

// Missions 5 and 6 are tried one hit below their limit and on it, 9 and 10, then 49 and 50. With 4
// or 0 the helicopter stays up even after 100 hits.
INSTANTIATE_TEST_SUITE_P(Missions, EnemyHeli,
                         ::testing::Values(HeliCase{5, 9, 0, false, 0}, HeliCase{5, 10, 1, true, 1},
                                           HeliCase{5, 20, 1, true, 2}, HeliCase{6, 10, 0, false, 0},
                                           HeliCase{6, 49, 0, false, 0}, HeliCase{6, 50, 1, true, 1},
                                           HeliCase{4, 100, 0, false, 0}, HeliCase{0, 100, 0, false, 0}));

TEST_F(Hits, HelicopterDownClearsTheCrashFlagAndRestartsTheCount) {
    PlayerPrefs::SetInt("levelno_4", 5);
    target("EnemyHeli", 80);
    frame();
    for (int i = 0; i < 9; ++i)
        manager->HitFire();
    // Set after nine hits, so it must be the tenth, the one that brings the helicopter down, that
    // clears it.
    game::helidestoryscript::isterrainhit = true;
    manager->HitFire();
    EXPECT_FALSE(game::helidestoryscript::isterrainhit);
    EXPECT_EQ(manager->enemyHelifire_1, 0);
}

TEST_F(Hits, HitCountStopsAtSixtyWhereTheHelicopterCannotFall) {
    PlayerPrefs::SetInt("levelno_4", 4);
    target("EnemyHeli", 80);
    frame();
    // 70 hits against a limit of 60 leave ten that are not counted, and those ten are the sparks
    // still present at the end.
    for (int i = 0; i < 70; ++i)
        manager->HitFire();
    EXPECT_EQ(manager->enemyHelifire_1, 60);
    frame();
    // Just past the 2 s life of the blasts.
    runFor(2.1);
    EXPECT_EQ(countNamed("SmallExplosion(Clone)"), 0) << "each counted hit's blast goes after 2 s";
    EXPECT_EQ(countNamed("Metal(Clone)"), 10) << "hits past sixty leave their sparks";
}

// ---- oil drums

struct DrumCase {
    int u, y, gunSelection;
    // Kills first, then score, as {4, 40}.
    game::KillCredit expected;
};

inline void PrintTo(const DrumCase& c, std::ostream* os) {
    *os << "u " << c.u << ", y " << c.y << ", selection " << c.gunSelection;
}

class FirstDrumTable : public ::testing::TestWithParam<DrumCase> {};

TEST_P(FirstDrumTable, CreditsTheGroupStillStanding) {
    const DrumCase& c = GetParam();
    EXPECT_EQ(game::oilDrumCredit(c.u, c.y, c.gunSelection), c.expected)
        << "u " << c.u << ", y " << c.y << ", selection " << c.gunSelection;
}

// With selection 0 and u below 3 the rows pay 4 - y kills at ten points apiece. At u 3 the
// selection sets the group size: selection 3 with y 1 pays 2, selection 4 with y 3 pays 1, and
// selections 0 and 2 pay nothing. Above 3 the credit is zero.
INSTANTIATE_TEST_SUITE_P(
    Rows, FirstDrumTable,
    ::testing::Values(DrumCase{0, 0, 0, {4, 40}}, DrumCase{1, 1, 0, {3, 30}}, DrumCase{2, 2, 0, {2, 20}},
                      DrumCase{2, 3, 0, {1, 10}}, DrumCase{0, 4, 0, {0, 0}}, DrumCase{3, 0, 3, {3, 30}},
                      DrumCase{3, 1, 3, {2, 20}}, DrumCase{3, 2, 3, {1, 10}}, DrumCase{3, 3, 3, {0, 0}},
                      DrumCase{3, 0, 4, {4, 40}}, DrumCase{3, 3, 4, {1, 10}}, DrumCase{3, 0, 0, {0, 0}},
                      DrumCase{3, 0, 2, {0, 0}}, DrumCase{4, 0, 4, {0, 0}}, DrumCase{7, 0, 3, {0, 0}}));

struct SecondDrumCase {
    int w, t;
    game::KillCredit expected;
};

inline void PrintTo(const SecondDrumCase& c, std::ostream* os) { *os << "w " << c.w << ", t " << c.t; }

class SecondDrumTable : public ::testing::TestWithParam<SecondDrumCase> {};

TEST_P(SecondDrumTable, FirstMatchingRowPays) {
    const SecondDrumCase& c = GetParam();
    EXPECT_EQ(game::oilDrum1Credit(c.w, c.t), c.expected) << "w " << c.w << ", t " << c.t;
}

// For w from 1 to 3 a kill is worth ten points, two kills at t 0 and one at t 1. The paying rows
// with w 0 or 4 give one point per kill instead, so score and kills are equal there.
INSTANTIATE_TEST_SUITE_P(Rows, SecondDrumTable,
                         ::testing::Values(SecondDrumCase{1, 0, {2, 20}}, SecondDrumCase{2, 0, {2, 20}},
                                           SecondDrumCase{3, 0, {2, 20}}, SecondDrumCase{4, 0, {1, 1}},
                                           SecondDrumCase{1, 1, {1, 10}}, SecondDrumCase{2, 1, {1, 10}},
                                           SecondDrumCase{3, 1, {1, 10}}, SecondDrumCase{4, 1, {0, 0}},
                                           SecondDrumCase{0, 1, {1, 1}}, SecondDrumCase{0, 0, {2, 2}},
                                           SecondDrumCase{5, 0, {0, 0}}));

TEST_F(Hits, OilDrumBlowsUpOnceAndCreditsTheGroup) {
    GameObject& drum = target("OilDrum", 40);
    // The drum is destroyed by the shot, so its plain reference may not be used afterwards; this
    // handle can still be asked.
    Ref<GameObject> drumRef = &drum;
    frame();
    shoot();
    EXPECT_TRUE(GameManager::barealhit);
    EXPECT_EQ(GameManager::enemycounter, 4);
    EXPECT_EQ(GameManager::score, 40);
    EXPECT_EQ(soundsOf("explosion"), 1);
    EXPECT_FALSE(alive(drumRef)) << "the struck drum is gone";
    // The drum is gone, so this shot meets nothing and the credit must not be paid again.
    shoot();
    EXPECT_EQ(GameManager::enemycounter, 4) << "a drum pays once";
}

TEST_F(Hits, OilDrumAfterThreeGroupKillsWithoutAWaveTableStillExplodes) {
    manager->u = 3; // three "Enemy7" soldiers have died, "chkforgunselection" absent
    target("OilDrum", 40);
    frame();
    shoot();
    // Matches the table row {3, 0, 0}: no credit, yet the drum is removed and the blast heard.
    EXPECT_EQ(GameManager::enemycounter, 0);
    EXPECT_EQ(countNamed("OilDrum"), 0);
    EXPECT_EQ(soundsOf("explosion"), 1);
}

TEST_F(Hits, OilDrumReadsTheWaveTableSetting) {
    manager->u = 3;
    // Written after SetUp has built the mission, so the value has to be picked up while it runs.
    // Row {3, 0, 3} then pays 3 kills.
    PlayerPrefs::SetInt("chkforgunselection", 3);
    target("OilDrum", 40);
    frame();
    shoot();
    EXPECT_EQ(GameManager::enemycounter, 3);
}

TEST_F(Hits, SecondOilDrumCountsTheGroupsKilledBeforeIt) {
    for (int i = 0; i < 4; ++i) {
        target("Enemy5", 40, "soldier");
        frame();
        shoot();
        // The next soldier stands at the same distance, so the body must be out of the line of
        // fire first.
        runFor(1.1); // the body is gone
    }
    EXPECT_EQ(manager->w, 4);
    EXPECT_EQ(countNamed("soldier"), 0);
    // The soldiers have already moved both counters, so the drum's share is measured as a
    // difference: w 4 with t 0 pays one kill and one point.
    const int kills = GameManager::enemycounter;
    const int score = GameManager::score;
    target("OilDrum1", 40);
    frame();
    shoot();
    EXPECT_TRUE(GameManager::barealhit1);
    EXPECT_EQ(GameManager::enemycounter, kills + 1);
    EXPECT_EQ(GameManager::score, score + 1);
    EXPECT_TRUE(flash1->enabled());
}

} // namespace
} // namespace missiontest
