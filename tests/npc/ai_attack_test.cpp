// The attack: chasing, turning in place and firing by distance, the narrow firing cone, "Fire"
// timed from the start of the shoot clip and reaching the player, the search at the last seen
// spot, and the rounds taken up again afterwards.
#include <cmath>
#include <vector>

#include "npc_fixture.h"

namespace {

using game::AI;
using host::Vector3;

class AiAttack : public npctest::NpcTest {
protected:
    static float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // A soldier at the origin with a two-waypoint route to its west (walked or not) that sees the
    // player straight ahead at `distance` and attacks; the player then goes far out of sight.
    AI& seenThenLost(float distance, bool patrols) {
        ground();
        host::GameObject& p = player({0, 0, distance});
        game::AutoWayPoint& first = waypoint({-6, 0, 0}, 1, 1);
        waypoint({-6, 0, -6}, 1, 2);
        npctest::SoldierSetup setup;
        setup.doPatrol = patrols;
        AI& ai = soldier(setup, [&](AI& a) {
            a.runSpeed = 4;
            a.firstWayPoint = &first;
        });
        for (int i = 0; i < 120 && ai.mode() != AI::Mode::Attacking; ++i)
            frame();
        EXPECT_EQ(ai.mode(), AI::Mode::Attacking);
        p.transform().setPosition({0, 0, 500});
        return ai;
    }
};

enum class Walk { Stays, Approaches, Either }; // a firing soldier stands still while it shoots

struct RangeCase {
    float distance; // of the player straight ahead
    Walk walk;
    bool fires;
};

TEST_F(AiAttack, ChasesBeyondFiveTurnsInsideItAndFiresOnlyWithinShootRange) {
    const RangeCase cases[] = {{3, Walk::Stays, true},        {4.9f, Walk::Stays, true},
                               {10, Walk::Either, true},      {14, Walk::Either, true},
                               {17, Walk::Approaches, false}, {25, Walk::Approaches, false}};
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.distance);
        host::World fresh;
        ground();
        player({0, 0, c.distance});
        AI& ai = soldier({}, [](AI& a) { a.runSpeed = 1; });
        run(2); // the first look at 0.75 s, then more than a second of attack
        EXPECT_EQ(ai.mode(), AI::Mode::Attacking);
        const float moved = ai.transform().position().z;
        if (c.walk == Walk::Approaches) {
            EXPECT_GT(moved, 0.8f);
        } else if (c.walk == Walk::Stays) {
            EXPECT_LT(std::abs(moved), 0.05f);
        }
        EXPECT_EQ(rifleOf(ai)->shots > 0, c.fires);
    }
}

// A soldier that never fires runs up to 5 m from the player and holds there.
TEST_F(AiAttack, TheChaseStopsAtTheDontComeCloserRange) {
    struct Case {
        float keepOff;
    } cases[] = {{5}, {8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepOff);
        host::World fresh;
        ground();
        player({0, 0, 20});
        AI& ai = soldier({}, [&](AI& a) {
            a.shootRange = 0;
            a.dontComeCloserRange = c.keepOff;
        });
        run(5);
        EXPECT_EQ(ai.mode(), AI::Mode::Attacking);
        const float left = 20 - ai.transform().position().z;
        EXPECT_LE(left, c.keepOff + 0.01f);
        EXPECT_GT(left, c.keepOff - 6.0f / 60 - 0.05f) << "it stops within a frame's run of the range";
        EXPECT_EQ(rifleOf(ai)->shots, 0);
    }
}

// A soldier that cannot turn fires only at a player within 3 degrees of its facing.
TEST_F(AiAttack, FiresOnlyWithinThreeDegreesOfItsFacing) {
    struct Case {
        float bearing;
        bool fires;
    } cases[] = {{0, true}, {2.5f, true}, {-2.5f, true}, {3.5f, false}, {-3.5f, false}, {40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        host::World fresh;
        ground();
        const float r = c.bearing * 3.14159265f / 180;
        player({10 * std::sin(r), 0, 10 * std::cos(r)});
        AI& ai = soldier({}, [](AI& a) {
            a.runSpeed = 0;
            a.rotationSpeed = 0;
        });
        run(2);
        EXPECT_EQ(ai.mode(), AI::Mode::Attacking);
        EXPECT_EQ(rifleOf(ai)->shots > 0, c.fires);
    }
}

// With the shooting soldier standing still, every shot sequence starts the shoot clip, "Fire"
// follows after delayShootTime, and the next sequence starts after the rest of the clip plus a
// pause between shotDuration and shotDuration + 0.75.
TEST_F(AiAttack, FireFollowsTheShootClipByTheDelayAndShotsArePacedByTheClip) {
    struct Case {
        float delay, clip, shotDuration;
    } cases[] = {{0.35f, 1.0f, 0}, {0.6f, 1.2f, 0}, {0.35f, 0.8f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        host::World fresh;
        ground();
        player({0, 0, 4});
        npctest::SoldierSetup setup;
        setup.shootClipSeconds = c.clip;
        AI& ai = soldier(setup, [&](AI& a) {
            a.delayShootTime = c.delay;
            a.shotDuration = c.shotDuration;
        });
        host::NPCAttack* rifle = rifleOf(ai);
        std::vector<double> starts, fires;
        bool was = false;
        int shots = 0;
        for (int i = 0; i < 60 * 8; ++i) {
            frame();
            if (ai.shooting() && !was) {
                starts.push_back(now());
                EXPECT_TRUE(ai.animation()->IsPlaying("shoot"));
            }
            was = ai.shooting();
            if (rifle->shots != shots) fires.push_back(now());
            shots = rifle->shots;
        }
        ASSERT_GE(starts.size(), 3u);
        ASSERT_GE(fires.size(), starts.size() - 1);
        const double f = npctest::frame60 + 1e-6;
        for (size_t i = 0; i + 1 < starts.size(); ++i) {
            EXPECT_NEAR(fires[i] - starts[i], c.delay, f);
            const double gap = starts[i + 1] - fires[i];
            EXPECT_GE(gap, c.clip - c.delay + c.shotDuration - f);
            EXPECT_LE(gap, c.clip - c.delay + c.shotDuration + 0.75 + 2 * f);
        }
        EXPECT_GT(wounds->hits, 0) << "the rifle aims where the soldier last saw the player";
    }
}

TEST_F(AiAttack, TheKitsRifleAimsFromTheEyesAtTheLastSeenSpot) {
    ground();
    player({0, 0, 8});
    AI& ai = soldier({}, [](AI& a) { a.runSpeed = 0; });
    run(1);
    ASSERT_EQ(ai.mode(), AI::Mode::Attacking);
    const Vector3 seen = ai.lastVisiblePlayerPosition();
    EXPECT_NEAR(seen.y, 0.9f - 0.25f, 1e-3f) << "the middle of the capsule, lowered by 0.25";
    EXPECT_NEAR(seen.z, 8, 1e-3f);
    EXPECT_FLOAT_EQ(ai.eyeHeight(), 0.4f);
}

struct SearchCase {
    const char* name;
    float distance; // where the player was seen, straight ahead
    bool patrols;
    AI::Mode after; // 6 s after the player vanished
    bool atTheSpot;
};

// The player is seen, then goes far out of sight. Close by, the soldier gets to the last seen spot
// within the 3 s and waits there, still attacking; farther, the search time runs out on the way
// and it goes back to its rounds.
TEST_F(AiAttack, TheSearchWaitsAtTheLastSeenSpotOrEndsWhenTheTimeRunsOut) {
    const SearchCase cases[] = {
        {"near, on watch", 8, false, AI::Mode::Attacking, true},
        {"near, on patrol", 8, true, AI::Mode::Attacking, true},
        {"far, on watch", 26, false, AI::Mode::Watching, false},
        {"far, on patrol", 26, true, AI::Mode::Patrolling, false},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        host::World fresh;
        AI& ai = seenThenLost(c.distance, c.patrols);
        run(6);
        EXPECT_EQ(ai.mode(), c.after);
        const float fromSpot = flatDistance(ai.transform().position(), {0, 0, c.distance});
        if (c.atTheSpot) {
            EXPECT_LT(fromSpot, 0.6f);
            EXPECT_GT(ai.timeoutLeft(), 0);
        } else {
            EXPECT_GT(fromSpot, 5);
            EXPECT_LE(ai.timeoutLeft(), 0);
        }
    }
}

TEST_F(AiAttack, AfterAFailedSearchThePatrolWalksBackToItsRoute) {
    AI& ai = seenThenLost(26, true);
    for (int i = 0; i < 600 && ai.mode() == AI::Mode::Attacking; ++i)
        frame();
    ASSERT_EQ(ai.mode(), AI::Mode::Patrolling);
    EXPECT_FLOAT_EQ(ai.speedAmt(), ai.walkSpeed);
    const float away = flatDistance(ai.transform().position(), ai.curWayPoint->transform().position());
    run(2);
    EXPECT_LT(flatDistance(ai.transform().position(), ai.curWayPoint->transform().position()), away - 1);
}

TEST_F(AiAttack, ASoldierThatDoesNotHuntThePlayerMovesToLayerNineAndNeverAttacks) {
    struct Case {
        bool targetPlayer;
        int layer;
        bool attacks;
    } cases[] = {{true, 0, true}, {false, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetPlayer);
        host::World fresh;
        ground();
        player({0, 0, 6});
        AI& ai = soldier({}, [&](AI& a) { a.targetPlayer = c.targetPlayer; });
        run(2);
        EXPECT_EQ(ai.gameObject().layer, c.layer);
        EXPECT_EQ(ai.mode() == AI::Mode::Attacking, c.attacks);
        EXPECT_EQ(rifleOf(ai)->shots > 0, c.attacks);
    }
}

TEST_F(AiAttack, APlayerGoneDuringTheAttackEndsIt) {
    ground();
    host::GameObject& p = player({0, 0, 8});
    AI& ai = soldier({});
    run(1);
    ASSERT_EQ(ai.mode(), AI::Mode::Attacking);
    host::Destroy(&p);
    run(2.5); // the shot under way ends first
    EXPECT_EQ(ai.mode(), AI::Mode::Watching);
}

} // namespace
