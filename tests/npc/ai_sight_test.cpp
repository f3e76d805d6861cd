// What a soldier sees and hears: its range against the player's stance, walls on the layers that
// block sight and on others, the leaning head seen first, a heard shot widening the sight once,
// and damage widening it through the kit.
#include "host/kits/fps/character_damage.h"
#include "npc_fixture.h"

namespace {

using host::Vector3;

class AiSight : public npctest::NpcTest {
protected:
    // A soldier at the origin facing +z that only looks (its rounds are switched off) and the
    // player straight ahead at `distance`.
    game::AI& looker(float distance) {
        ground();
        player({0, 0, distance});
        game::AI& ai = soldier({});
        ai.setEnabled(false);
        return ai;
    }
};

enum class Stance { Standing, Crouching, Prone };

struct SightCase {
    const char* name;
    float distance;
    Stance stance;
    int wallLayer; // -1: no wall halfway
    bool seen;
    float range; // attackRangeAmt after the check
};

TEST_F(AiSight, RangeByStanceAndWallsByLayer) {
    const SightCase cases[] = {
        {"standing within 30", 29.5f, Stance::Standing, -1, true, 30},
        {"standing beyond 30", 30.5f, Stance::Standing, -1, false, 30},
        {"crouching within 12", 11.5f, Stance::Crouching, -1, true, 12},
        {"crouching beyond 12", 12.5f, Stance::Crouching, -1, false, 12},
        {"prone within 9", 8.5f, Stance::Prone, -1, true, 9},
        {"prone beyond 9", 9.5f, Stance::Prone, -1, false, 9},
        {"wall on layer 19", 10, Stance::Standing, 19, false, 30},
        {"wall on layer 10", 10, Stance::Standing, 10, false, 30},
        {"wall on a layer that does not block sight", 10, Stance::Standing, 1, true, 30},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        host::World fresh;
        game::AI& ai = looker(c.distance);
        walker->crouched = c.stance == Stance::Crouching;
        walker->prone = c.stance == Stance::Prone;
        if (c.wallLayer >= 0) wall({0, 1.5f, c.distance / 2}, {4, 3, 0.3f}, c.wallLayer);
        frame();
        EXPECT_EQ(ai.CanSeeTarget(), c.seen);
        EXPECT_FLOAT_EQ(ai.attackRangeAmt, c.range);
        EXPECT_NEAR(ai.targetDistance(), c.distance, 0.01f);
    }
}

// The player's body is behind a wall but the leaning head shows past its end.
TEST_F(AiSight, TheLeaningHeadIsSeenFirstAndAimedAt) {
    struct Case {
        float leanAmt;
        bool seen;
    } cases[] = {{1, true}, {-0.5f, true}, {0.05f, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leanAmt);
        host::World fresh;
        ground();
        host::GameObject& p = player({0, 0, 10});
        wall({0, 1.5f, 9.3f}, {2, 3, 0.3f}, 19);
        walker->leanObj->transform().setPosition({1.6f, 1.68f, 10});
        walker->leanAmt = c.leanAmt;
        game::AI& ai = soldier({}, [](game::AI& a) { a.runSpeed = 0; });
        run(1); // the first periodic check comes after 0.75 s
        EXPECT_EQ(ai.mode() == game::AI::Mode::Attacking, c.seen);
        if (c.seen) {
            EXPECT_TRUE(ai.pursuingLean());
            const Vector3 aim = ai.lastVisiblePlayerPosition();
            EXPECT_NEAR(aim.x, 1.6f, 1e-3f);
            EXPECT_NEAR(aim.y, 1.68f - 0.25f, 1e-3f);
        }
        (void)p;
    }
}

struct HearingCase {
    const char* name;
    float distance;
    bool shooting, silent;
    float rangeAfter;
};

TEST_F(AiSight, AnUnsilencedShotWithinHearingWidensTheSightSixfoldOnce) {
    const HearingCase cases[] = {
        {"loud shot within hearing", 20, true, false, 180},
        {"silenced shot", 20, true, true, 30},
        {"loud shot beyond hearing", 35, true, false, 30},
        {"no shot", 20, false, false, 30},
    };
    for (const HearingCase& c : cases) {
        SCOPED_TRACE(c.name);
        host::World fresh;
        game::AI& ai = looker(c.distance);
        weapon->shooting = c.shooting;
        weapon->silentShots = c.silent;
        frame();
        for (int i = 0; i < 3; ++i)
            ai.CanSeeTarget();
        EXPECT_FLOAT_EQ(ai.attackRange, c.rangeAfter);
        EXPECT_EQ(ai.heardPlayer(), c.rangeAfter > 30);
    }
}

// Heard from 100 m away with hearing that reaches that far: not seen at that check, seen at the
// next; crouching still counts against the widened range (180 × 0.4 = 72, short of 100).
TEST_F(AiSight, TheWidenedRangeCountsFromTheNextCheck) {
    game::AI& ai = looker(100);
    ai.listenRange = 120;
    weapon->shooting = true;
    frame();
    EXPECT_FALSE(ai.CanSeeTarget());
    EXPECT_TRUE(ai.CanSeeTarget());
    walker->crouched = true;
    EXPECT_FALSE(ai.CanSeeTarget());
    EXPECT_FLOAT_EQ(ai.attackRangeAmt, 180 * 0.4f);
}

TEST_F(AiSight, DamageWidensTheSightThroughTheKit) {
    game::AI& ai = looker(50);
    auto& hp = ai.gameObject().AddComponent<host::CharacterDamage>();
    hp.hitPoints = 100;
    frame();
    EXPECT_FALSE(ai.CanSeeTarget());
    hp.ApplyDamage(10);
    EXPECT_FLOAT_EQ(ai.attackRange, 90);
    EXPECT_TRUE(ai.CanSeeTarget());
}

TEST_F(AiSight, WithoutATargetNothingIsSeen) {
    ground();
    game::AI& ai = soldier({});
    run(1);
    EXPECT_FALSE(ai.target);
    EXPECT_FALSE(ai.CanSeeTarget());
    EXPECT_EQ(ai.mode(), game::AI::Mode::Watching);
}

} // namespace
