// A soldier's rounds and body: the route walked up and down by number, patrolOnce ending at the
// last waypoint, a gap in the numbers, the spawn chance, the legs' clips by speed and the pushes
// it gives loose bodies.
#include <vector>

#include "fps/camera_kick.h"
#include "host/kits/fps/character_damage.h"
#include "host/math/random.h"
#include "host/physics/physics_types.h"
#include "host/physics/rigidbody.h"
#include "host/render/camera.h"
#include "npc_fixture.h"

namespace {

using game::AI;
using host::Vector3;

class AiRounds : public npctest::NpcTest {
protected:
    // Waypoints of group 1 on a loop of 5 m sides, numbered as given, and a soldier at the first.
    AI& patrolOf(const std::vector<int>& numbers, bool patrolOnce) {
        ground();
        const Vector3 spots[] = {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {0, 0, 5}, {-5, 0, 5}};
        game::AutoWayPoint* first = nullptr;
        for (size_t i = 0; i < numbers.size(); ++i) {
            auto& w = waypoint(spots[i], 1, numbers[i]);
            if (numbers[i] == 1) first = &w;
        }
        npctest::SoldierSetup setup;
        setup.doPatrol = true;
        setup.rifle = false;
        return soldier(setup, [&](AI& a) {
            a.firstWayPoint = first;
            a.walkSpeed = 5;
            a.patrolOnce = patrolOnce;
        });
    }
    // The numbers of the waypoints walked to, in order, over `seconds`.
    std::vector<int> visits(AI& ai, double seconds) {
        std::vector<int> out;
        for (int i = 0; i < int(seconds * 60); ++i) {
            frame();
            const int n = ai.curWayPoint ? ai.curWayPoint->waypointNumber : 0;
            if (out.empty() || out.back() != n) out.push_back(n);
        }
        return out;
    }
};

TEST_F(AiRounds, TheRouteRunsUpAndDownByNumber) {
    AI& ai = patrolOf({1, 2, 3, 4}, false);
    const std::vector<int> walked = visits(ai, 8);
    const std::vector<int> expected{1, 2, 3, 4, 3, 2, 1, 2, 3, 4};
    ASSERT_GE(walked.size(), expected.size());
    EXPECT_EQ(std::vector<int>(walked.begin(), walked.begin() + long(expected.size())), expected);
    EXPECT_EQ(ai.mode(), AI::Mode::Patrolling);
}

TEST_F(AiRounds, PatrolOnceStopsAtTheLastWaypointAndStandsWatch) {
    AI& ai = patrolOf({1, 2, 3, 4}, true);
    EXPECT_EQ(visits(ai, 6), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ai.mode(), AI::Mode::Watching);
    EXPECT_LT(Vector3::Distance(ai.transform().position(), {0, 0, 5}), 2.0f);
}

// Numbers 1, 2 and 4: from 2 there is no 3, so 2 stays the target and the soldier stays by it.
TEST_F(AiRounds, AGapInTheNumbersKeepsTheSoldierAtTheWaypointBeforeIt) {
    AI& ai = patrolOf({1, 2, 4}, false);
    EXPECT_EQ(visits(ai, 5), (std::vector<int>{1, 2}));
    EXPECT_LT(Vector3::Distance(ai.transform().position(), {5, 0, 0}), 2.0f);
}

TEST_F(AiRounds, WithoutAFirstWaypointThePatrolStandsWatch) {
    ground();
    npctest::SoldierSetup setup;
    setup.doPatrol = true;
    AI& ai = soldier(setup);
    run(0.5);
    EXPECT_EQ(ai.mode(), AI::Mode::Watching);
    EXPECT_LT(ai.transform().position().magnitude(), 0.05f);
}

TEST_F(AiRounds, ASoldierAboveTheGroundFallsOntoIt) {
    ground();
    npctest::SoldierSetup setup;
    setup.at = {0, 2, 0};
    AI& ai = soldier(setup);
    run(1.5);
    EXPECT_NEAR(ai.transform().position().y, 0, 0.05f);
}

TEST_F(AiRounds, TheSpawnChanceDecidesWhoStays) {
    struct Case {
        float chance;
        int least, most; // of 200 soldiers
    } cases[] = {{1, 200, 200}, {0, 0, 0}, {0.5f, 80, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        host::World fresh;
        host::Random::InitState(23);
        ground();
        npctest::SoldierSetup setup;
        setup.rifle = false;
        for (int i = 0; i < 200; ++i) {
            setup.at = {float(i % 20) * 3, 0, float(i / 20) * 3};
            soldier(setup, [&](AI& a) { a.randomSpawnChance = c.chance; });
        }
        // Counted at once, as the level counts its soldiers in its first frame, and after it.
        const int counted = int(host::GameObject::FindGameObjectsWithTag("Flesh").size());
        frame();
        const int left = int(host::GameObject::FindGameObjectsWithTag("Flesh").size());
        EXPECT_EQ(counted, left);
        EXPECT_GE(left, c.least);
        EXPECT_LE(left, c.most);
    }
}

TEST_F(AiRounds, TheClipsAreSetUpByNameWithTheirLayersWrapsAndSpeeds) {
    ground();
    AI& ai = soldier({}, [](AI& a) {
        a.walkAnimSpeed = 1.5f;
        a.runAnimSpeed = 2;
        a.shootAnimSpeed = 0.5f;
    });
    host::Animation* anim = ai.animation();
    ASSERT_NE(anim, nullptr);
    struct Expect {
        const char* clip;
        int layer;
        float speed;
        host::WrapMode wrap;
    } expected[] = {{"idle", -1, 1, host::WrapMode::Loop},
                    {"walk", -1, 1.5f, host::WrapMode::Loop},
                    {"run", -1, 2, host::WrapMode::Loop},
                    {"shoot", 0, 0.5f, host::WrapMode::Once}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.clip);
        host::AnimationState* s = anim->state(e.clip);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->layer, e.layer);
        EXPECT_FLOAT_EQ(s->speed, e.speed);
        EXPECT_EQ(s->wrapMode, e.wrap);
    }
}

TEST_F(AiRounds, TheLegsClipFollowsTheSpeed) {
    struct Case {
        float speed;
        const char* clip;
    } cases[] = {{0, "idle"}, {0.5f, "walk"}, {1, "walk"}, {1.01f, "run"}, {6, "run"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        host::World fresh;
        ground();
        AI& ai = soldier({});
        ai.setEnabled(false); // its rounds would pick clips of their own
        ai.SetSpeed(c.speed);
        run(0.5);
        for (const char* clip : {"idle", "walk", "run"})
            EXPECT_EQ(ai.animation()->IsPlaying(clip), std::string(clip) == c.clip) << clip;
    }
}

struct PushCase {
    const char* name;
    bool kinematic;
    int layer;
    Vector3 moveDirection;
    Vector3 velocity;
};

TEST_F(AiRounds, LooseBodiesAreShovedAlongTheWalk) {
    const PushCase cases[] = {
        {"a crate ahead", false, 0, {0.6f, 0, 0.8f}, {3, 0, 4}},
        {"a crate a little below", false, 0, {0.8f, -0.2f, 0.6f}, {4, 0, 3}},
        {"stepping down onto it", false, 0, {0.6f, -0.8f, 0}, {0, 0, 0}},
        {"a kinematic body", true, 0, {0, 0, 1}, {0, 0, 0}},
        {"a projectile", false, 11, {0, 0, 1}, {0, 0, 0}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        host::World fresh;
        AI& ai = soldier({});
        host::GameObject& crate = makeAt("Crate", {0, 0.5f, 2});
        crate.layer = c.layer;
        crate.AddComponent<host::BoxCollider>();
        auto& body = crate.AddComponent<host::Rigidbody>();
        body.setIsKinematic(c.kinematic);
        host::ControllerColliderHit hit;
        hit.rigidbody = &body;
        hit.gameObject = &crate;
        hit.moveDirection = c.moveDirection;
        ai.OnControllerColliderHit(hit);
        const Vector3 v = body.velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
    }
}

TEST_F(AiRounds, WalkingIntoACrateShovesIt) {
    ground();
    game::AutoWayPoint& a = waypoint({0, 0, 8}, 1, 1);
    waypoint({0, 0, -8}, 1, 2);
    host::GameObject& crate = makeAt("Crate", {0, 0.4f, 4});
    crate.AddComponent<host::BoxCollider>().setSize({0.8f, 0.8f, 0.8f});
    auto& body = crate.AddComponent<host::Rigidbody>();
    body.setMass(5);
    npctest::SoldierSetup setup;
    setup.doPatrol = true;
    setup.rifle = false;
    soldier(setup, [&](AI& s) {
        s.firstWayPoint = &a;
        s.walkSpeed = 2;
    });
    run(3);
    EXPECT_GT(crate.transform().position().z, 5);
}

} // namespace

namespace {

class AiLife : public npctest::NpcTest {
protected:
    AI& patrolOfTwo() {
        ground();
        game::AutoWayPoint& a = waypoint({0, 0, 6}, 1, 1);
        waypoint({6, 0, 6}, 1, 2);
        npctest::SoldierSetup setup;
        setup.doPatrol = true;
        setup.rifle = false;
        return soldier(setup, [&](AI& s) { s.firstWayPoint = &a; });
    }
};

TEST_F(AiLife, ADeadSoldierStopsFiringAndWalking) {
    ground();
    player({0, 0, 8});
    AI& ai = soldier({}, [](AI& a) { a.runSpeed = 0; });
    auto& hp = ai.gameObject().AddComponent<host::CharacterDamage>();
    hp.hitPoints = 10;
    hp.dieClip = "idle";
    hp.removeBodyAfter = 0;
    run(2);
    ASSERT_GT(rifleOf(ai)->shots, 0);
    hp.ApplyDamage(20);
    const int shots = rifleOf(ai)->shots;
    const Vector3 at = ai.transform().position();
    run(4);
    EXPECT_EQ(rifleOf(ai)->shots, shots);
    EXPECT_FALSE(ai.shooting());
    EXPECT_EQ(ai.mode(), AI::Mode::Idle);
    EXPECT_LT(Vector3::Distance(ai.transform().position(), at), 0.01f);
}

// Scenes wake their objects in order: a player further down the scene than the soldier is found
// by the soldier's first frame.
TEST_F(AiLife, APlayerMadeAfterTheSoldierIsStillFound) {
    ground();
    AI& ai = soldier({});
    EXPECT_FALSE(ai.target);
    player({0, 0, 8});
    run(1.5);
    ASSERT_TRUE(ai.target);
    EXPECT_EQ(ai.mode(), AI::Mode::Attacking);
}

// The main camera's kick names the player and its weapons; a decoy that a lookup by walker or by
// tag would take is ignored.
TEST_F(AiLife, ThePlayerIsTheOneTheMainCamerasKickFollows) {
    ground();
    host::GameObject& decoy = makeAt("Decoy", {0, 0, 6}); // what the kit's own lookup would find
    decoy.tag = "Player";
    decoy.AddComponent<host::FPSWalker>().setEnabled(false);
    host::GameObject& real = player({8, 0, 0});
    real.tag = "Untagged";
    host::GameObject& cam = makeAt("Main Camera", {8, 1.7f, 0});
    cam.tag = "MainCamera";
    cam.AddComponent<host::Camera>();
    auto& kick = cam.AddComponent<game::CameraKick>();
    kick.playerObj = &real;
    kick.weaponObj = &weapons->gameObject();
    weapon->shooting = true; // heard through the switcher under the kick's weapon holder
    AI& ai = soldier({});
    ASSERT_TRUE(ai.target);
    EXPECT_EQ(&ai.target->gameObject(), &real);
    EXPECT_TRUE(ai.CanSeeTarget());
    EXPECT_TRUE(ai.heardPlayer());
}

// Switched off and on again, the soldier keeps one set of rounds, not two.
TEST_F(AiLife, EnabledAgainItRunsOneRoundOnly) {
    AI& ai = patrolOfTwo();
    for (int i = 0; i < 3; ++i) {
        ai.setEnabled(false);
        ai.setEnabled(true);
    }
    run(1);
    EXPECT_EQ(current().liveSequenceCount(), 1u);
}

} // namespace
