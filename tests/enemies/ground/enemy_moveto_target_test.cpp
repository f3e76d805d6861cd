// The parachute descent: straight-line descent at 40 units a second, landing within 1 unit,
// and the parachute's collapse and removal a little past half a turn.
#include "enemies/ground/enemy_moveto_target.h"
#include "tests/enemies/ground/ground_fixture.h"

namespace {

using game::EnemyMovetoTarget;
using groundtest::GroundTest;

// Lets a soldier come down to a landing point and follows its height and its parachute from frame
// to frame. The builder makes a soldier, an optional child named "Parachute" and a separate
// landing point, and hands the point to the descent behaviour. That behaviour finds the child on
// its own, moves the soldier until it has landed, and then turns the parachute until it is
// removed. The tests look the parachute up by name again after frames, because it may be gone by
// then.
class ParachuteDescentTest : public GroundTest {
protected:
    EnemyMovetoTarget& makeParatrooper(host::Vector3 at, host::Vector3 landing, bool withParachute = true) {
        trooper = &host::GameObject::Create("Paratrooper");
        trooper->transform().setPosition(at);
        if (withParachute) {
            chute = &host::GameObject::Create("Parachute");
            chute->transform().SetParent(&trooper->transform(), false);
            chute->transform().setLocalPosition({0, 3, 0});
        }
        host::GameObject& point = host::GameObject::Create("LandingPoint");
        point.transform().setPosition(landing);
        // Added after the parachute is attached, so the child is already there when the behaviour
        // looks for it.
        auto& d = trooper->AddComponent<EnemyMovetoTarget>();
        d.target = &point.transform();
        d.pspeed = 3; // the scene's value, overwritten on the first frame
        return d;
    }
    host::Transform* parachute() const { return trooper->transform().Find("Parachute"); }

    host::GameObject* trooper = nullptr;
    host::GameObject* chute = nullptr;
};

TEST_F(ParachuteDescentTest, DescendsStraightAtFortyUnitsASecondWithoutOvershooting) {
    auto& d = makeParatrooper({0, 100, 0}, {0, 0, 0});
    world.frame(groundtest::frame60);
    EXPECT_FLOAT_EQ(d.pspeed, 40);
    // One frame covers 40/60, about 0.667 units, so the height is about 99.33 here and about 59.33
    // after 61 frames.
    EXPECT_NEAR(trooper->transform().position().y, 100 - 40.0f / 60, 1e-3f);
    run(1);
    EXPECT_NEAR(trooper->transform().position().y, 100 - 40.0f * 61 / 60, 1e-2f);
    EXPECT_FLOAT_EQ(trooper->transform().position().x, 0);
    // Landing takes 149 frames: 149 * 0.667 is about 99.33, which leaves the soldier near 0.67.
    // The 181 frames run by now show that it stays there.
    run(2);
    float y = trooper->transform().position().y;
    EXPECT_LE(y, 1.0f + 1e-4f) << "stops within the landing radius";
    EXPECT_GE(y, 0.0f) << "never past the landing point";
    // The builder never sets firstChild, so the behaviour must have filled it in.
    EXPECT_EQ(d.firstChild.get(), chute);
}

TEST_F(ParachuteDescentTest, ExactlyOneUnitAwayCountsAsLanded) {
    makeParatrooper({0, 1, 0}, {0, 0, 0});
    world.frame(groundtest::frame60);
    EXPECT_FLOAT_EQ(trooper->transform().position().y, 1) << "no further descent";
    EXPECT_NE(parachute()->localRotation().x, 0) << "the parachute has begun to turn";
}

TEST_F(ParachuteDescentTest, ParachuteTurnsOverAndGoesJustPastHalfATurn) {
    makeParatrooper({0, 1, 0}, {0, 0, 0});
    double removedAt = -1;
    float lastAngle = 0;
    // The 240 frames, 4 s, only bound the loop should the parachute never go; it normally ends at
    // the removal.
    for (int i = 0; i < 240 && removedAt < 0; ++i) {
        // Read before the frame, since the parachute may no longer exist after it.
        if (host::Transform* p = parachute()) lastAngle = p->localEulerAngles().x;
        world.frame(groundtest::frame60);
        if (!parachute()) removedAt = world.time().time;
    }
    ASSERT_GT(removedAt, 0);
    // 180 degrees at 100 a second is 1.8 s; the removal is the first frame past it.
    EXPECT_NEAR(removedAt, 1.8, 2.0 / 60);
    EXPECT_GT(removedAt, 1.8 - 1e-3);
    EXPECT_GT(lastAngle, 260) << "the angle before removal was still beyond the threshold";
}

TEST_F(ParachuteDescentTest, WithoutItsParachuteTheSoldierStays) {
    makeParatrooper({0, 50, 0}, {0, 0, 0}, false);
    // Enough for 40 units of descent, so an unchanged height means that the soldier does not move
    // at all without the child.
    run(1);
    EXPECT_FLOAT_EQ(trooper->transform().position().y, 50);
}

TEST_F(ParachuteDescentTest, DoesNothingMoreOnceTheParachuteIsGone) {
    makeParatrooper({0, 30, 0}, {0, 0, 0});
    // From 30 units up the soldier lands after 44 frames, so at 90 frames the parachute is already
    // turning when it is destroyed.
    run(1.5);
    host::Destroy(chute);
    world.frame(groundtest::frame60);
    float y = trooper->transform().position().y;
    run(1);
    EXPECT_FLOAT_EQ(trooper->transform().position().y, y);
}

} // namespace
