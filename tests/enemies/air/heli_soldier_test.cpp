// Heli-borne soldiers: the reinforcement spawner's schedule at "ins", running to the goal, the
// arrival and run thresholds, death clips, pause, the parachute at first contact, and the shot.
#include <string>

#include "air_fixture.h"
#include "enemies/air/heli_enemy_instantiate.h"
#include "enemies/air/heli_soldier_ai.h"
#include "host/physics/collider.h"
#include "host/physics/rigidbody.h"
#include "mission/game_manager.h"

namespace {

using airtest::AirTest;
using airtest::frame60;
using game::GameManager;
using game::HeliEnemyInstantiate;
using game::HeliSoldierAI;
using host::Vector3;

// ---- the reinforcement spawner

class SpawnerTest : public AirTest {
protected:
    SpawnerTest() {
        host::GameObject& holder = makeAt("Spawner", {});
        spawner = &holder.AddComponent<HeliEnemyInstantiate>();
        // Disabled straight away so that the schedule starts when a test enables it, not when the
        // fixture is built.
        spawner->setEnabled(false);
        for (int i = 1; i <= 4; ++i) {
            host::GameObject& t = makeEmptyTemplate("Soldier" + std::to_string(i));
            // The 45 degree turn makes the rotation check meaningful: a copy that kept its
            // template's rotation would not be at identity.
            t.transform().setRotation(host::Quaternion::Euler(0, 45, 0));
            (i == 1   ? spawner->enemy1
             : i == 2 ? spawner->enemy2
             : i == 3 ? spawner->enemy3
                      : spawner->enemy4) = &t;
        }
    }
    HeliEnemyInstantiate* spawner = nullptr;
};

// The slots do not appear in numerical order: slot 2 comes first at 5 seconds, then 1 at 8, 3 at 9
// and 4 at 14. Each copy takes the position of "ins" but neither its 90 degree turn nor the
// template's 45.
TEST_F(SpawnerTest, FourSoldiersAppearAtInsFiveEightNineAndFourteenSecondsAfterEnabling) {
    host::GameObject& ins = makeAt("ins", {12, 3, -4});
    ins.transform().setRotation(host::Quaternion::Euler(0, 90, 0));
    // Time spent disabled must not count. The delays below are measured from enabledAt, so a clock
    // already running here would make each soldier two seconds early.
    run(2);
    EXPECT_EQ(countNamed("Soldier2(Clone)"), 0);
    spawner->setEnabled(true);
    const double enabledAt = now();
    struct Due {
        const char* name;
        int slot;
        double after;
    };
    // The cases must be sorted by time, because timeWhen runs the scene forward until the copy
    // exists. A soldier due before the one being waited for would be noticed too late.
    for (Due d : {Due{"Soldier2(Clone)", 2, 5}, Due{"Soldier1(Clone)", 1, 8}, Due{"Soldier3(Clone)", 3, 9},
                  Due{"Soldier4(Clone)", 4, 14}}) {
        const double at = timeWhen([&] { return countNamed(d.name) > 0; }, 20);
        ASSERT_GT(at, 0) << d.name;
        // The allowance of two and a half frames covers the spawn being seen only at a frame's
        // end.
        EXPECT_NEAR(at - enabledAt, d.after, 2.5 * frame60) << d.name;
        host::GameObject* copy = liveNamed(d.name)[0];
        EXPECT_EQ(spawner->spawned(d.slot).get(), copy) << d.name;
        EXPECT_LT(Vector3::Distance(copy->transform().position(), {12, 3, -4}), 1e-5f) << d.name;
        EXPECT_TRUE(copy->transform().rotation() == host::Quaternion::identity()) << d.name;
    }
    // Once per enabling: disabling and enabling again spawns nobody more.
    spawner->setEnabled(false);
    frame();
    spawner->setEnabled(true);
    // Twenty seconds outlast the longest delay of 14, so a restarted schedule would have produced
    // a second copy of all four.
    run(20);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(countNamed("Soldier" + std::to_string(i) + "(Clone)"), 1) << i;
}

TEST_F(SpawnerTest, EachSpawnGoesToWhereInsIsAtThatMoment) {
    host::GameObject& ins = makeAt("ins", {0, 0, 0});
    spawner->setEnabled(true);
    // Six seconds in, only Soldier2 (due at 5) has appeared. The move then applies to those still
    // to come, and nine more seconds pass the 14 of Soldier4.
    run(6);
    ins.transform().setPosition({50, 0, 0});
    run(9);
    EXPECT_LT(Vector3::Distance(liveNamed("Soldier2(Clone)")[0]->transform().position(), {0, 0, 0}), 1e-5f);
    EXPECT_LT(Vector3::Distance(liveNamed("Soldier4(Clone)")[0]->transform().position(), {50, 0, 0}), 1e-5f);
}

TEST_F(SpawnerTest, WithoutADropPointNobodyIsSpawned) {
    spawner->setEnabled(true);
    // Runs past the last due time of 14 seconds, so all four spawns have had their turn without an
    // object named "ins".
    run(15);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(countNamed("Soldier" + std::to_string(i) + "(Clone)"), 0) << i;
}

// ---- the soldier

class SoldierTest : public AirTest {
protected:
    // A soldier root with a rigid body and a "Body" model child with the clip player.
    HeliSoldierAI& makeSoldier(Vector3 at, Vector3 goal, bool withBody = true) {
        // Also fills root, anim, goalObject and soldier, which the helpers and tests below use, so
        // a test calls this before any of them.
        root = &makeAt("HeliSoldier", at);
        // There is no ground in these scenes, so gravity is off to keep the soldier from falling
        // while its run is measured.
        if (withBody) root->AddComponent<host::Rigidbody>().setUseGravity(false);
        host::GameObject& bodyObject = host::GameObject::Create("Body");
        bodyObject.transform().SetParent(&root->transform(), false);
        anim = &clipPlayer(bodyObject,
                           {"Run", "Fire", "Idle", "Arrive", "Daying_on_belt", "Daying_squat",
                            "Daying_on_back", "MRG_Daying_squat"},
                           10);
        anim->state("Run")->wrapMode = host::WrapMode::Loop;
        goalObject = &makeAt("Goal", goal);
        auto& ai = root->AddComponent<HeliSoldierAI>();
        ai.model = &bodyObject.transform();
        // The field called player holds the point the soldier runs to, here the goal object. The
        // shot does not use it: that goes by checkHitByEnemy.
        ai.player = &goalObject->transform();
        ai.moveAnim = anim->state("Run")->clip;
        ai.attackAnim = anim->state("Fire")->clip;
        ai.idleAnim = anim->state("Idle")->clip;
        // Despite its name, runAnim is the clip played on arrival; the running clip is moveAnim.
        ai.runAnim = anim->state("Arrive")->clip;
        soldier = &ai;
        return ai;
    }
    // Measures the model child, not the root, so it is also right if only the model is moved.
    Vector3 bodyAt() const { return soldier->model->position(); }
    // A full 3D distance: a goal 0.5 higher counts its height, so the soldier halts nearer than
    // 1.7 along the ground.
    float toGoal() const { return Vector3::Distance(bodyAt(), goalObject->transform().position()); }

    host::GameObject* root = nullptr;
    host::GameObject* goalObject = nullptr;
    host::Animation* anim = nullptr;
    HeliSoldierAI* soldier = nullptr;
};

// A move of the rigid body lands at the next physics step, which may come a frame or two later.
constexpr double landing = 0.1;

TEST_F(SoldierTest, RunsToItsGoalAtItsSpeedFacingItAndUpright) {
    makeSoldier({0, 0, 0}, {10, 0.5f, 0}); // a goal a little higher: the body stays upright
    // Half a second lets the soldier turn and get going before its speed is measured.
    run(0.5);
    EXPECT_TRUE(anim->IsPlaying("Run"));
    EXPECT_NEAR(soldier->model->eulerAngles().y, 90, 2);
    EXPECT_NEAR(soldier->model->eulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(soldier->model->eulerAngles().z, 0, 1e-3);
    const Vector3 from = bodyAt();
    run(2);
    const Vector3 moved = bodyAt() - from;
    // Two seconds at 0.8 units per second give 1.6, all of it along x, although the goal lies
    // higher.
    EXPECT_NEAR(moved.x, 1.6, 0.1); // 0.8 units per second along its heading
    EXPECT_NEAR(moved.y, 0, 1e-3);
    EXPECT_TRUE(soldier->jump);
    // With the default attackDist it halts between 1.7 and 1.6, short of arriving.
    run(12);
    EXPECT_TRUE(soldier->jump);
    EXPECT_NEAR(toGoal(), 1.7f, 0.02f);
    const Vector3 halted = bodyAt();
    run(1);
    EXPECT_LT(Vector3::Distance(bodyAt(), halted), 1e-4f);
    EXPECT_FALSE(anim->IsPlaying("Arrive"));
    // A scene that lets it run closer sees it arrive within 1.6, switch to the arrival clip and
    // never run again.
    soldier->attackDist = 1;
    run(1);
    EXPECT_FALSE(soldier->jump);
    EXPECT_LE(toGoal(), game::HeliSoldierAI::arrivalDistance + 0.05f);
    EXPECT_TRUE(anim->IsPlaying("Arrive"));
    EXPECT_FALSE(anim->IsPlaying("Run"));
    const Vector3 settled = bodyAt();
    // The goal is now far beyond attackDist again. The soldier stays put because arriving cleared
    // jump for good.
    goalObject->transform().setPosition({30, 0.5f, 0});
    run(1);
    EXPECT_LT(Vector3::Distance(bodyAt(), settled), 1e-3f);
}

TEST_F(SoldierTest, ASoldierWithoutARigidBodyStillRuns) {
    makeSoldier({0, 0, 0}, {0, 0, 10}, false);
    run(1);
    EXPECT_NEAR(bodyAt().z, 0.8, 0.05);
}

// Enabling the script is what makes the soldier leave: it drops its parent and turns its body from
// kinematic to dynamic by the next frame, keeping its world position.
TEST_F(SoldierTest, ARiderJumpsOutOfItsHelicopterWhenEnabledAndStaysBehindWhenItLeaves) {
    host::GameObject& heli = makeAt("Helicopter", {5, 10, 0});
    HeliSoldierAI& ai = makeSoldier({0, 0, 0}, {20, 0, 0});
    ai.setEnabled(false);
    root->transform().SetParent(&heli.transform(), false);
    // One unit beside and one below the helicopter: with that at {5, 20, 0}, the soldier sits at
    // {6, 19, 0}.
    root->transform().setLocalPosition({1, -1, 0});
    auto rb = root->GetComponent<host::Rigidbody>();
    rb->setIsKinematic(true); // riding: carried by the helicopter
    heli.transform().setPosition({5, 20, 0});
    run(0.2);
    EXPECT_LT(Vector3::Distance(root->transform().position(), {6, 19, 0}), 1e-4f) << "rides along";
    ai.setEnabled(true);
    frame();
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_LT(Vector3::Distance(root->transform().position(), {6, 19, 0}), 0.05f) << "jumps where it sat";
    heli.transform().setPosition({200, 60, 0});
    run(0.5);
    // On its own it runs at most about 0.4 in half a second, from 6 to 6.4. Still attached, it
    // would be near 201.
    EXPECT_LT(root->transform().position().x, 10.0f) << "the helicopter left without it";
}

// What the first frame does at a given distance. Both flags can be false, since between 1.6 and
// 1.7 the soldier is too near to run and too far to have arrived.
struct ThresholdCase {
    float distance;
    bool runs;
    bool arrives;
};
// GoogleTest finds this overload by argument lookup and uses it to show the parameter in its
// output.
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.distance << " from the goal"; }

class SoldierThresholdTest : public SoldierTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(SoldierThresholdTest, RunAndArrivalThresholds) {
    const ThresholdCase& c = GetParam();
    makeSoldier({0, 0, 0}, {c.distance, 0, 0});
    // One frame decides the state. It is checked before the longer run because the soldier at 1.75
    // halts soon after.
    frame();
    EXPECT_EQ(anim->IsPlaying("Run"), c.runs) << c.distance;
    EXPECT_EQ(anim->IsPlaying("Arrive"), c.arrives) << c.distance;
    EXPECT_EQ(soldier->jump, !c.arrives) << c.distance;
    run(0.5);
    if (c.runs) { // until it is within 1.7
        // From 1.75 to 1.7 is 0.05 of running, so the bound of 0.04 proves movement and leaves
        // room for the last step.
        EXPECT_GT(bodyAt().x, 0.04f) << c.distance;
        EXPECT_NEAR(toGoal(), 1.7f, 0.02f) << c.distance;
    } else {
        EXPECT_LT(bodyAt().magnitude(), 1e-4f) << c.distance;
    }
}

// Farther than attackDist 1.7 runs; within 1.6 arrives at once; in between does neither.
INSTANTIATE_TEST_SUITE_P(Distances, SoldierThresholdTest,
                         ::testing::Values(ThresholdCase{1.75f, true, false},
                                           ThresholdCase{1.65f, false, false},
                                           ThresholdCase{1.7f, false, false},
                                           ThresholdCase{1.6f, false, true},
                                           ThresholdCase{1.0f, false, true}));

// The parameter pairs a clip name with whether playing it stops the soldier.
class SoldierDeathClipTest : public SoldierTest,
                             public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(SoldierDeathClipTest, DeathClipsThatFreezeTheSoldier) {
    const auto [clipName, freezes] = GetParam();
    makeSoldier({0, 0, 0}, {10, 0, 0});
    run(0.5);
    ASSERT_TRUE(anim->IsPlaying("Run"));
    // On a higher layer the death clip does not replace Run, so it is the script that must stop
    // the running clip, as the freezing cases check.
    anim->state(clipName)->layer = 2; // the kill reaction plays it over the running
    anim->state(clipName)->wrapMode = host::WrapMode::ClampForever;
    anim->Play(clipName);
    // Lets a move already handed to the rigid body land, so that it is not mistaken for movement
    // during the clip.
    run(landing);
    const Vector3 at = bodyAt();
    run(1);
    if (freezes) {
        EXPECT_LT(Vector3::Distance(bodyAt(), at), 1e-4f) << clipName;
        EXPECT_FALSE(anim->IsPlaying("Run")) << clipName;
    } else {
        // At 0.8 units per second a soldier still running covers well over 0.5 in this second.
        // MRG_Daying_squat is the one clip here that does not stop it.
        EXPECT_GT(Vector3::Distance(bodyAt(), at), 0.5f) << clipName;
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, SoldierDeathClipTest,
                         ::testing::Values(std::pair{"Daying_on_belt", true}, std::pair{"Daying_squat", true},
                                           std::pair{"Daying_on_back", true},
                                           std::pair{"MRG_Daying_squat", false}));

// While isPause is set, the soldier neither moves nor turns and no clip plays; clearing it starts
// the run again without any other call.
TEST_F(SoldierTest, PauseStopsItsClipsAndHoldsItStill) {
    makeSoldier({0, 0, 0}, {10, 0, 10});
    run(0.5);
    const float heading = soldier->model->eulerAngles().y;
    GameManager::isPause = true;
    run(landing);
    const Vector3 at = bodyAt();
    run(1);
    EXPECT_LT(Vector3::Distance(bodyAt(), at), 1e-4f);
    EXPECT_FLOAT_EQ(soldier->model->eulerAngles().y, heading);
    EXPECT_FALSE(anim->isPlaying());
    GameManager::isPause = false;
    run(0.5);
    EXPECT_TRUE(anim->IsPlaying("Run"));
}

TEST_F(SoldierTest, ADeadPlayerLeavesItInItsIdleClip) {
    makeSoldier({0, 0, 0}, {10, 0, 0});
    run(0.5);
    // MAX_HEALTH is the player's current health, despite its name: a shot lowers it, and at 0 the
    // player counts as dead.
    GameManager::MAX_HEALTH = 0;
    run(landing);
    const Vector3 at = bodyAt();
    run(1);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    EXPECT_LT(Vector3::Distance(bodyAt(), at), 1e-4f);
    // Stopping the clip by hand shows that the script asks for Idle each frame, not just once when
    // the player dies.
    anim->Stop("Idle");
    frame();
    EXPECT_TRUE(anim->IsPlaying("Idle")); // played again every frame
}

// ---- the parachute at the first contact

class ParachuteTest : public AirTest {
protected:
    // A falling soldier over a ground slab; parachutes are scene objects named "Parachute".
    HeliSoldierAI& dropSoldier(bool enabled) {
        host::GameObject& ground = makeAt("Ground", {0, -0.5f, 0});
        // The slab is 1 thick and centred at -0.5, so its top is at y = 0. The rider's box, 1.8
        // high and centred at 3, has its underside at 2.1, which is how far it falls before the
        // contact.
        ground.AddComponent<host::BoxCollider>().setSize({50, 1, 50});
        host::GameObject& rider = makeAt("Rider", {0, 3, 0});
        rider.AddComponent<host::BoxCollider>().setSize({0.6f, 1.8f, 0.6f});
        // Keeps the box upright, so the fall ends with its flat underside on the slab.
        rider.AddComponent<host::Rigidbody>().setFreezeRotation(true);
        auto& ai = rider.AddComponent<HeliSoldierAI>();
        ai.setEnabled(enabled);
        return ai;
    }
};

// The parachute is looked up by name in the whole scene, so the one removed may be far from the
// rider: here it is the one at x = 100, not the one above its head.
TEST_F(ParachuteTest, TheFirstContactRemovesTheFirstParachuteTheSceneFinds) {
    host::GameObject& first = makeAt("Parachute", {100, 0, 0}); // not the rider's own
    host::GameObject& second = makeAt("Parachute", {0, 4, 0});
    host::Ref<host::GameObject> firstRef(first), secondRef(second);
    dropSoldier(true);
    // A fall of 2.1 takes roughly 0.65 seconds under ordinary gravity, so 0.3 is before the
    // contact and the further 1.5 well after it.
    run(0.3);
    EXPECT_TRUE(firstRef) << "still in the air";
    run(1.5);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(secondRef); // the one contact took only the first
}

TEST_F(ParachuteTest, ADormantRiderKeepsEveryParachute) {
    host::Ref<host::GameObject> chute(makeAt("Parachute", {}));
    // The disabled script still falls and lands, since its body and collider work without it, but
    // it ignores the contact.
    dropSoldier(false);
    run(2);
    EXPECT_TRUE(chute);
}

TEST_F(ParachuteTest, AContactWithNoParachuteInTheSceneDoesNothing) {
    auto& ai = dropSoldier(true);
    run(2);
    // With nothing found, firstChild stays empty and the rider itself is left alone.
    EXPECT_FALSE(ai.firstChild);
    EXPECT_TRUE(world.find("Rider"));
}

// ---- the shot

class ShotTest : public SoldierTest {
protected:
    ShotTest() {
        // The goal is 1 unit away, inside the arrival distance of 1.6, so the soldier arrives in
        // the first frame and stays at the origin while it shoots.
        makeSoldier({0, 0, 0}, {0, 0, 1}, false); // already at its goal: stands in its arrival clip
        aim = &makeAt("AimPoint", {0, 0, 20});
        // The aim point lies at 20, beyond the targets at 15 and 8, so the shot passes through
        // where they stand.
        soldier->checkHitByEnemy = &aim->transform();
        muzzle = &makeAt("Muzzle", {0, 1.4f, 0.5f});
        soldier->posGo = &muzzle->transform();
        soldier->flame = &makeEmptyTemplate("Flame");
        // Brings the soldier to its arrival clip before a test calls Attack.
        frame();
    }
    // Places a box in the line of fire. The tag alone decides what it is: "Player" makes it the
    // target, anything else makes it scenery.
    host::GameObject& playerAt(float z, const std::string& tag) {
        host::GameObject& p = makeAt("Target", {0, 0, z});
        p.tag = tag;
        p.AddComponent<host::BoxCollider>().setSize({2, 4, 1});
        return p;
    }

    host::GameObject* aim = nullptr;
    host::GameObject* muzzle = nullptr;
};

TEST_F(ShotTest, TheShotHarmsOnlyWhenItFirstStrikesThePlayer) {
    playerAt(15, "Player");
    frame();
    root->SendMessage("Attack"); // as an animation event of its firing clip calls it
    // A hit costs 0.4, so health goes from 1000 to 999.6.
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 1000 - 0.4f);
    EXPECT_TRUE(anim->IsPlaying("Fire"));
    EXPECT_EQ(anim->state("Fire")->layer, 1);
}

TEST_F(ShotTest, SceneryInTheWayTakesTheShot) {
    playerAt(15, "Player");
    // At 8 this box is nearer than the player at 15, and only the first thing struck counts.
    playerAt(8, "Untagged");
    frame();
    root->SendMessage("Attack");
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 1000);
    EXPECT_TRUE(anim->IsPlaying("Fire")); // the firing clip plays all the same
}

// Nothing stands between the soldier and the aim point, so having something to aim at does not by
// itself cause harm.
TEST_F(ShotTest, AMissDoesNoHarm) {
    root->SendMessage("Attack");
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 1000);
}

TEST_F(ShotTest, TheFlameShowsAtTheMuzzleForAnInstant) {
    root->SendMessage("Attack");
    auto flames = liveNamed("Flame(Clone)");
    ASSERT_EQ(flames.size(), 1u);
    EXPECT_LT(Vector3::Distance(flames[0]->transform().position(), muzzle->transform().position()), 1e-5f);
    host::Ref<host::GameObject> flame(flames[0]);
    // The flame must outlast two frames, enough to be drawn, and be gone a tenth of a second
    // later. The Ref turns false once its object is destroyed.
    frame();
    frame();
    EXPECT_TRUE(flame);
    run(0.1);
    EXPECT_FALSE(flame);
}

// Not the same set of clips as the one that stops the running: MRG_Daying_squat holds the flame
// back but lets the soldier run, while Daying_on_back does the reverse.
TEST_F(ShotTest, NoFlameWhileFiringOrDying) {
    for (const char* busy : {"Fire", "Daying_on_belt", "MRG_Daying_squat", "Daying_squat"}) {
        // Clears what the previous round left playing, including a firing clip started by Attack,
        // so that only the clip under test can hold the flame back.
        anim->Stop();
        // ClampForever keeps the clip playing at its last frame, so it cannot end before Attack
        // looks at it.
        anim->state(busy)->wrapMode = host::WrapMode::ClampForever;
        anim->Play(busy);
        root->SendMessage("Attack");
        EXPECT_EQ(countNamed("Flame(Clone)"), 0) << busy;
        run(0.2);
    }
    anim->Stop();
    anim->Play("Daying_on_back"); // stops the running, but does not hold the flame back
    root->SendMessage("Attack");
    EXPECT_EQ(countNamed("Flame(Clone)"), 1);
}

// ---- the aim point of a soldier spawned from a template

struct AimCase {
    const char* name;
    bool player;         // an object tagged "Player" 15 ahead
    // Read only when player is true, since the child hangs on that object.
    bool aimChild;       // ... with a child "Aim" a little above its middle
    bool presetAimPoint; // the scene set an aim point of its own, 20 ahead
    const char* aimsAt;  // the object the soldier aims at, "" for none
    // Taken from the starting health of 1000.
    float harm;
};
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class AimLookupTest : public SoldierTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimLookupTest, AnUnsetAimPointIsFoundOnThePlayerAtStart) {
    const AimCase& c = GetParam();
    if (c.player) {
        host::GameObject& p = makeAt("Gunner", {0, 0, 15});
        p.tag = "Player";
        p.AddComponent<host::BoxCollider>().setSize({2, 4, 1});
        if (c.aimChild) {
            host::GameObject& aim = host::GameObject::Create("Aim");
            aim.transform().SetParent(&p.transform(), false);
            // One unit up stays within the box, which reaches 2 above its centre, so aiming at the
            // child still strikes the player.
            aim.transform().setLocalPosition({0, 1, 0});
        }
    }
    // The player object is made first and the soldier's first frame comes later, so the search at
    // start can find it.
    makeSoldier({0, 0, 0}, {0, 0, 1}, false); // at its goal, as a reinforcement that has arrived
    // Set before the first frame, so the script finds its aim point already filled and must leave
    // it alone.
    if (c.presetAimPoint) soldier->checkHitByEnemy = &makeAt("Preset aim", {0, 0, 20}).transform();
    frame();
    ASSERT_EQ(bool(soldier->checkHitByEnemy), *c.aimsAt != '\0');
    if (soldier->checkHitByEnemy) {
        EXPECT_EQ(soldier->checkHitByEnemy->name(), c.aimsAt);
    }
    root->SendMessage("Attack");
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 1000 - c.harm);
}

// The names become part of the test names, which GoogleTest limits to letters, digits and
// underscores and requires to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, AimLookupTest,
                         ::testing::Values(AimCase{"the_players_aim_child", true, true, false, "Aim", 0.4f},
                                           AimCase{"the_player_itself", true, false, false, "Gunner", 0.4f},
                                           AimCase{"a_preset_aim_point_is_kept", true, true, true,
                                                   "Preset aim", 0.4f},
                                           AimCase{"no_player_in_the_scene", false, false, false, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
