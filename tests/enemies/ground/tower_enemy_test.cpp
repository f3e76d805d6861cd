// The tower soldier: its four phases with their latches, arrival radii, movement through the
// rigid body, the "Hit"-tag rule of its shots and standing still while dying on the run.
#include <string>

#include "enemies/ground/tower_enemy.h"
#include "tests/enemies/ground/ground_fixture.h"

namespace {

using game::GameManager;
using game::TowerEnemy;
using groundtest::GroundTest;
using Phase = TowerEnemy::Phase;

// Moves a tower soldier through running, climbing, walking and attacking by placing three markers
// and the soldier itself, then reads lastPhase, the clips, the rigid body and the player's health.
// makeSoldier wires the soldier with distant markers, and place shifts them before or between
// frames. Phases follow from the distance to each marker plus latches that remember a started
// climb or attack, so the order in which a test visits positions matters. The tests step at the
// physics rate because the soldier moves through its rigid body.
constexpr double physicsFrame = 1.0 / 50; // one physics step per frame

class TowerSoldierTest : public GroundTest {
protected:
    host::GameObject& marker(const std::string& name, host::Vector3 at) {
        host::GameObject& m = host::GameObject::Create(name);
        m.transform().setPosition(at);
        return m;
    }
    // The soldier at `at`; markers at the foot of the tower, the top of the ladder and the
    // firing spot, far apart unless a test moves them.
    TowerEnemy& makeSoldier(host::Vector3 at) {
        root = &makeSoldierRoot("TowerSoldier", at);
        body = &root->AddComponent<host::Rigidbody>();
        body->setUseGravity(false);
        // The climbing and death clips are assigned to no field of the soldier; the tests look
        // them up by these exact names.
        clips = &clipPlayer(modelOf(*root).gameObject(),
                            {"Run", "Shoot", "Climbing_ladder_up", "Daying_on_back"}, 0.4f);
        auto& s = root->AddComponent<TowerEnemy>();
        s.model = &modelOf(*root);
        s.moveAnim = clips->GetClip("Run");
        s.attackAnim = clips->GetClip("Shoot");
        // From the origin the markers are 100, about 112 and about 116 away, all far outside the
        // arrival radius of 5, so an unchanged soldier stays in the run phase.
        s.runPoint = &marker("RunPoint", {0, 0, 100}).transform();
        s.stairPoint = &marker("StairPoint", {0, 50, 100}).transform();
        s.walkPoint = &marker("WalkPoint", {30, 50, 100}).transform();
        s.muzzelFlash = &makeFlashTemplate();
        s.muzzelFlashPosition = &makeMuzzle(*root);
        return s;
    }
    // Moves a marker the soldier already refers to, so the change is seen on the next frame
    // without wiring it again.
    static void place(const host::Ref<host::Transform>& m, host::Vector3 at) { m->setPosition(at); }

    host::GameObject* root = nullptr;
    host::Rigidbody* body = nullptr;
    host::Animation* clips = nullptr;
};

TEST_F(TowerSoldierTest, ArrivalRadiiCountTheExactDistanceAsArrived) {
    struct Case {
        const char* what;
        host::Vector3 run, stair, walk;
        Phase expected;
    };
    // The soldier stands at the origin; radii are 5.
    const Case cases[] = {
        {"5 from the tower foot", {0, 0, 5}, {0, 0, 40}, {0, 0, 80}, Phase::Climb},
        {"5.01 from the tower foot", {0, 0, 5.01f}, {0, 0, 40}, {0, 0, 80}, Phase::Run},
        {"5 from the ladder top", {0, 0, 5}, {0, 5, 0}, {0, 0, 80}, Phase::Walk},
        {"5 from the firing spot", {0, 0, 5}, {0, 5, 0}, {5, 0, 0}, Phase::Attack},
        {"5.01 from the firing spot", {0, 0, 5}, {0, 5, 0}, {5.01f, 0, 0}, Phase::Walk},
    };
    // One frame must settle the phase, so a soldier within several radii passes through several
    // phases at once: in the fourth row all three markers are exactly 5 away and the result is
    // Attack. Each row needs a new soldier, because latches from the row before would hide the run
    // phase.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host::World fresh;
        makePlayer({0, 0, -50});
        auto& s = makeSoldier({0, 0, 0});
        place(s.runPoint, c.run);
        place(s.stairPoint, c.stair);
        place(s.walkPoint, c.walk);
        fresh.frame(physicsFrame);
        EXPECT_EQ(s.lastPhase(), c.expected);
    }
}

TEST_F(TowerSoldierTest, RunsToTheFootThenClimbsWalksAndFiresWithLatches) {
    makePlayer({0, 0, -50});
    auto& s = makeSoldier({0, 0, 0});
    // With the foot at z 12 the run ends at z 7. There the ladder top is still about 9.4 away, so
    // the soldier climbs instead of going straight on to walking.
    place(s.runPoint, {0, 0, 12});
    place(s.stairPoint, {0, 8, 12});
    place(s.walkPoint, {0, 8, 22});
    world.frame(physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Run);
    EXPECT_TRUE(clips->IsPlaying("Run"));
    run(0.5, physicsFrame);
    EXPECT_GT(root->transform().position().z, 2) << "runs at localSpeed through its rigid body";
    run(1, physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Climb);
    EXPECT_TRUE(clips->IsPlaying("Climbing_ladder_up"));
    EXPECT_EQ(body->constraints(), host::FreezeAll);
    // Measured from wherever the climb has got to, because the run ends at some point inside the
    // second before this.
    float y0 = root->transform().position().y;
    run(1, physicsFrame);
    EXPECT_NEAR(root->transform().position().y - y0, 1.2f, 0.15f)
        << "climbs 1.2 units a second although frozen";

    // The run phase never comes back once the climb has started.
    root->transform().setPosition({0, 0, -20});
    body->MovePosition({0, 0, -20});
    world.frame(physicsFrame);
    world.frame(physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Climb);
    EXPECT_TRUE(s.climbStarted());

    // At the ladder top: walk to the firing spot, then attack.
    root->transform().setPosition({0, 8, 14});
    body->MovePosition({0, 8, 14});
    world.frame(physicsFrame);
    world.frame(physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Walk);
    EXPECT_FALSE(clips->IsPlaying("Climbing_ladder_up"));
    // z 17 is exactly 5 from both the ladder top at 12 and the firing spot at 22, so both arrivals
    // hold at their limit.
    root->transform().setPosition({0, 8, 17});
    body->MovePosition({0, 8, 17});
    world.frame(physicsFrame);
    world.frame(physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Attack);
    EXPECT_EQ((*clips)["Shoot"]->layer, 9) << "every attack frame; a shot sets 1 after it";
    EXPECT_TRUE(s.firing());

    // Once attacking, the walk never comes back while within the ladder-top radius...
    root->transform().setPosition({0, 8, 13});
    body->MovePosition({0, 8, 13});
    world.frame(physicsFrame);
    world.frame(physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Attack);
    // ...and leaving it climbs again while the firing series goes on.
    root->transform().setPosition({0, 0, 12});
    body->MovePosition({0, 0, 12});
    world.frame(physicsFrame);
    world.frame(physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Climb);
    EXPECT_TRUE(s.firing());
}

TEST_F(TowerSoldierTest, TurnsItsBodyUprightTowardTheMarkerItHeadsFor) {
    makePlayer({0, 0, -50});
    auto& s = makeSoldier({0, 0, 0});
    // The marker is 10 higher at a distance of 40, so aiming straight at it would pitch the model
    // by about 14 degrees. The angles are read from the model, not the root.
    place(s.runPoint, {40, 10, 0});
    run(1, physicsFrame);
    host::Vector3 e = modelOf(*root).eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_NEAR(modelOf(*root).forward().x, 1, 0.02f) << "heading toward the tower foot";
}

TEST_F(TowerSoldierTest, ShotsHarmOnlyWhenTheRayFirstStrikesAnObjectTaggedHit) {
    struct Case {
        const char* what;
        const char* playerTag;
        bool wallBetween;
        float harmAfterOneSecond; // shots at 0, 0.5 and 1.0 s
    };
    const Case cases[] = {
        {"clear line to the Hit body", "Hit", false, 0.3f},
        {"a wall in the way", "Hit", true, 0},
        {"the body not tagged Hit", "Player", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host::World fresh;
        host::GameObject& player = makePlayer({0, 1, -30}, "Player", c.playerTag);
        // The ray needs a collider to strike. The tag is read from the object that is hit, so
        // being named Player is not enough, as the third row shows.
        player.AddComponent<host::BoxCollider>().setSize({2, 2, 2});
        if (c.wallBetween) {
            host::GameObject& wall = host::GameObject::Create("Wall");
            wall.transform().setPosition({0, 1, -15});
            // Spans z -15.5 to -14.5 and five units to each side, covering the straight line from
            // the soldier at z 0 to the player at z -30.
            wall.AddComponent<host::BoxCollider>().setSize({10, 10, 1});
        }
        auto& s = makeSoldier({0, 1, 0});
        // All three markers lie on the soldier, so it attacks in its first frame and the shots
        // count from there.
        place(s.runPoint, {0, 1, 0});
        place(s.stairPoint, {0, 1, 0});
        place(s.walkPoint, {0, 1, 0});
        // The first shot comes in frame 1 and the third 50 frames later in frame 51, so one frame
        // fewer would miss it.
        fresh.frames(51, physicsFrame); // 1.02 s
        // Three shots of 0.1 make 0.3. Floats near 1000 are spaced about 0.00006 apart, so the
        // difference is not exact and needs the tolerance.
        EXPECT_NEAR(1000 - GameManager::MAX_HEALTH, c.harmAfterOneSecond, 1e-3f);
        EXPECT_TRUE(clips->IsPlaying("Shoot")) << "the firing clip plays whatever the ray meets";
    }
}

TEST_F(TowerSoldierTest, StandsStillDuringTheDeathClipOnlyWhileRunning) {
    makePlayer({0, 0, -50});
    auto& s = makeSoldier({0, 0, 0});
    run(0.2, physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Run);
    (*clips)["Daying_on_back"]->layer = 5;
    (*clips)["Daying_on_back"]->wrapMode = host::WrapMode::ClampForever;
    clips->Play("Daying_on_back");
    // One frame lets the soldier react to the death clip before its resting place is recorded.
    world.frame(physicsFrame);
    host::Vector3 at = root->transform().position();
    run(0.5, physicsFrame);
    EXPECT_NEAR(host::Vector3::Distance(root->transform().position(), at), 0, 1e-3f);
    EXPECT_FALSE(clips->IsPlaying("Run"));

    // A climbing soldier goes on climbing during the same clip.
    place(s.runPoint, root->transform().position());
    run(0.1, physicsFrame);
    float y0 = root->transform().position().y;
    run(0.5, physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Climb);
    // Half a second at 1.2 units a second is 0.6, so 0.4 leaves room for the timing of the steps.
    EXPECT_GT(root->transform().position().y, y0 + 0.4f);
}

TEST_F(TowerSoldierTest, HaltStopsClipsAndFireAndLeavesTheBodyFrozen) {
    host::GameObject& player = makePlayer({0, 1, -30}, "Player", "Hit");
    player.AddComponent<host::BoxCollider>().setSize({2, 2, 2});
    auto& s = makeSoldier({0, 1, 0});
    place(s.runPoint, {0, 1, 0});
    place(s.stairPoint, {0, 1, 0});
    place(s.walkPoint, {0, 1, 0});
    world.frame(physicsFrame);
    EXPECT_TRUE(s.firing());
    GameManager::isPause = true;
    // Read after the first shot, so the halt is measured from the lowered value. The paused second
    // would hold two more shots.
    float h = GameManager::MAX_HEALTH;
    run(1, physicsFrame);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, h);
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_EQ(s.lastPhase(), Phase::Halted);
    GameManager::isPause = false;
    // 50 away would call for walking if only the distance counted.
    place(s.walkPoint, {0, 1, 50}); // the attack latch keeps it from walking again
    world.frame(physicsFrame);
    EXPECT_EQ(s.lastPhase(), Phase::Attack);
    EXPECT_LT(GameManager::MAX_HEALTH, h) << "a new series fires at once";
    EXPECT_EQ(body->constraints(), host::FreezeAll);
}

} // namespace
