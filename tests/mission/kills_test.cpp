// Kill reactions: points and kills once per dying enemy, death clips, removal delays, the
// heli-borne soldiers' five hits and the vehicles that go with certain kills.
#include "mission_fixture.h"

namespace missiontest {
namespace {

// A mission built without stored keys: none of its kill counts can end it, so the tests here see
// the kill rules alone.
class Kills : public MissionFixture {
protected:
    void SetUp() override {
        buildMission();
        // The first frame lets the GameManager start before a test fires; a shot before it would
        // meet a manager that has not been set up.
        frame();
    }
    // Calls HitFire directly instead of tapping the fire button, then steps one frame. Checks that
    // follow therefore see the scene 1/60 s after the shot, and two calls in a row land one frame
    // apart.
    void shoot() {
        manager->HitFire();
        frame();
    }
};

struct Reaction {
    const char* tag;
    const char* clip; // "" when the reaction plays none
    int layer;
    float removedAfter; // seconds until the struck object is gone
    bool colliderGone;  // at once
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Reaction. A failing row is then named by its tag.
inline void PrintTo(const Reaction& c, std::ostream* os) { *os << c.tag; }

class ReactionTable : public Kills, public ::testing::WithParamInterface<Reaction> {};

TEST_P(ReactionTable, CountsTheKillPlaysTheDeathClipAndRemovesTheBody) {
    const Reaction& c = GetParam();
    GameObject& enemy = target(c.tag, 40, "enemy");
    // The Ref can be asked whether the object still exists after the shot; the plain reference
    // can't, so it is used only behind a check of the Ref.
    Ref<GameObject> enemyRef = &enemy;
    frame();
    shoot();
    EXPECT_EQ(GameManager::score, 10) << c.tag;
    EXPECT_EQ(GameManager::enemycounter, 1) << c.tag;
    EXPECT_EQ(countNamed("Spark(Clone)"), 1) << c.tag;
    EXPECT_EQ(countNamed("Blood(Clone)"), 1) << c.tag;
    if (*c.clip) {
        ASSERT_TRUE(enemyRef) << c.tag;
        auto anim = enemy.GetComponent<Animation>();
        EXPECT_TRUE(anim->IsPlaying(c.clip)) << c.tag;
        EXPECT_EQ(anim->state(c.clip)->layer, c.layer) << c.tag;
    }
    if (enemyRef) {
        EXPECT_EQ(bool(enemy.GetComponent<Collider>()), !c.colliderGone) << c.tag;
    }
    runFor(0.3);
    EXPECT_EQ(countNamed("Spark(Clone)"), 0) << "the spark goes after 0.25 s";
    if (c.removedAfter > 0.4f) {
        runFor(c.removedAfter - 0.4f);
        EXPECT_TRUE(alive(enemyRef)) << c.tag << " still there just before " << c.removedAfter << " s";
    }
    runFor(0.2);
    EXPECT_FALSE(alive(enemyRef)) << c.tag << " gone after " << c.removedAfter << " s";
}

// A row with an empty clip skips the animation checks, so its layer value has no effect on the
// result.
INSTANTIATE_TEST_SUITE_P(Tags, ReactionTable,
                         ::testing::Values(Reaction{"Enemy1", "", 1, 0, false},
                                           Reaction{"Enemy2", "", 0, 0.1f, false},
                                           Reaction{"Enemy3", "Daying_on_back", 4, 0.8f, false},
                                           Reaction{"Enemy4", "Daying_on_back", 4, 0.8f, false},
                                           Reaction{"Enemy5", "Daying_on_back", 4, 1.0f, true},
                                           Reaction{"Enemy6", "Daying_on_back", 4, 1.2f, true},
                                           Reaction{"Enemy7", "Daying_on_back", 4, 1.2f, true},
                                           Reaction{"Enemy8", "Daying_on_back", 4, 0.8f, false},
                                           Reaction{"Enemy9", "Daying_on_back", 4, 0.8f, false},
                                           Reaction{"TowerEnemy", "Daying_on_back", 4, 1.0f, false}));

// The second shot comes one frame after the first, well inside the 0.8 s an Enemy3 body stays, so
// it strikes the same soldier.
TEST_F(Kills, ASecondShotOnADyingSoldierCountsNothing) {
    GameObject& enemy = target("Enemy3", 40);
    frame();
    shoot();
    shoot();
    EXPECT_EQ(GameManager::score, 10);
    EXPECT_EQ(GameManager::enemycounter, 1);
    EXPECT_EQ(countNamed("Spark(Clone)"), 2) << "effects come again";
    EXPECT_TRUE(enemy.GetComponent<Animation>()->IsPlaying("Daying_on_back"));
}

TEST_F(Kills, EnemyFiveAndSixCountAKillForEveryShotThatReachesThem) {
    // Their score waits for the clip test; the kill does not.
    GameObject& enemy = target("Enemy6", 40);
    frame();
    enemy.GetComponent<Animation>()->Play("Daying_on_back"); // already dying
    shoot();
    EXPECT_EQ(GameManager::enemycounter, 1);
    EXPECT_EQ(GameManager::score, 0);
    EXPECT_EQ(GameManager::t, 0) << "only a fresh kill marks the group";
}

TEST_F(Kills, GroupCountersFeedTheOilDrums) {
    for (const char* tag : {"Enemy5", "Enemy7", "Enemy7", "Enemy6"}) {
        target(tag, 40);
        frame();
        shoot();
        // Longer than the slowest removal in the table, 1.2 s, so each body is gone before the
        // next target is put at the same spot.
        runFor(1.3);
    }
    EXPECT_EQ(manager->w, 1);
    EXPECT_EQ(manager->u, 2);
    EXPECT_EQ(GameManager::t, 1);
}

// Enemy7 loses its collider at once though its body stays 1.2 s. The second shot, one frame later,
// passes it and kills the soldier 30 units further back.
TEST_F(Kills, RemovedColliderLetsTheNextShotThroughTheDyingBody) {
    target("Enemy7", 30, "front");
    GameObject& behind = target("Enemy3", 60, "behind");
    frame();
    shoot();
    EXPECT_EQ(GameManager::enemycounter, 1);
    shoot();
    EXPECT_EQ(GameManager::enemycounter, 2);
    EXPECT_TRUE(behind.GetComponent<Animation>()->IsPlaying("Daying_on_back"));
}

// The counterpart of the test above: Enemy3 keeps its collider while it falls, so the second shot
// ends at the front body and adds no kill.
TEST_F(Kills, ADyingEnemyThreeStillStopsLaterShots) {
    target("Enemy3", 30, "front");
    GameObject& behind = target("Enemy3", 60, "behind");
    frame();
    shoot();
    shoot();
    EXPECT_EQ(GameManager::enemycounter, 1);
    EXPECT_FALSE(behind.GetComponent<Animation>()->IsPlaying("Daying_on_back"));
}

// The hit count lives in the manager, not in the soldier. Four hits on the first and one on the
// second make five: the second falls and the count returns to 0.
TEST_F(Kills, HeliBorneSoldiersFallToEveryFifthHitOfAnyOfThem) {
    GameObject& first = target("HeliEnmies", 40, "first");
    frame();
    for (int i = 0; i < 4; ++i)
        shoot();
    EXPECT_EQ(GameManager::enemycounter, 0);
    EXPECT_EQ(manager->heliEnemyHealth, 4);
    EXPECT_EQ(countNamed("Blood(Clone)"), 4) << "one splash per hit, left in place";
    // Removed at once so that the second soldier can take the same place with nothing in front of
    // it.
    world.destroyImmediate(first);
    GameObject& second = target("HeliEnmies", 40, "second");
    Ref<GameObject> secondRef = &second;
    frame();
    shoot();
    EXPECT_EQ(GameManager::enemycounter, 1);
    EXPECT_EQ(GameManager::score, 10);
    EXPECT_EQ(manager->heliEnemyHealth, 0);
    auto state = second.GetComponent<Animation>()->state("Daying_squat");
    EXPECT_TRUE(state->enabled);
    EXPECT_EQ(state->layer, 3);
    EXPECT_FLOAT_EQ(state->speed, 0.7f);
    runFor(1.1);
    EXPECT_EQ(countNamed("Blood(Clone)"), 4) << "the previous hit's splash is removed";
    EXPECT_TRUE(alive(secondRef));
    // With the frame in shoot, the two checks stand at about 1.12 s and 1.62 s after the fifth
    // hit; the removal has to fall between them.
    runFor(0.5);
    EXPECT_FALSE(alive(secondRef));
}

TEST_F(Kills, EnemyOneTakesTheJeepAndLeavesARagdoll) {
    target("Enemy1", 40);
    frame();
    shoot();
    ASSERT_EQ(countNamed("LauncherRagdoll(Clone)"), 1);
    EXPECT_TRUE(alive(manager->armyjeep));
    runFor(3.9);
    EXPECT_EQ(countNamed("LauncherRagdoll(Clone)"), 1);
    EXPECT_TRUE(alive(manager->armyjeep));
    // Brackets the ragdoll's end between about 3.92 s and 4.12 s after the shot; the next step
    // takes the jeep check to about 4.57 s.
    runFor(0.2);
    EXPECT_EQ(countNamed("LauncherRagdoll(Clone)"), 0);
    runFor(0.45);
    EXPECT_FALSE(alive(manager->armyjeep)) << "4.5 s after the kill";
}

TEST_F(Kills, EnemyTwoLeavesARagdollForFourSeconds) {
    target("Enemy2", 40);
    frame();
    shoot();
    EXPECT_EQ(countNamed("Ragdoll(Clone)"), 1);
    runFor(4.1);
    EXPECT_EQ(countNamed("Ragdoll(Clone)"), 0);
}

TEST_F(Kills, EnemyFourTakesTheTruckFourAndAHalfSecondsLater) {
    target("Enemy4", 40);
    frame();
    shoot();
    runFor(4.4);
    EXPECT_TRUE(alive(manager->truck));
    // Nine frames, from about 4.42 s to 4.57 s after the shot, so the 4.5 s removal lies inside.
    runFor(0.15);
    EXPECT_FALSE(alive(manager->truck));
}

TEST_F(Kills, KillsShowOnTheCounterInTheNextPass) {
    // The keys are stored after SetUp has run the first frame, so the "/20" in the label shows
    // that the manager reads them later than its start.
    selectMission(1);
    target("Enemy3", 40);
    frame();
    shoot();
    EXPECT_TRUE(labelShown("Marines : 1/20"));
    EXPECT_TRUE(labelShown("10"));
}

} // namespace
} // namespace missiontest
