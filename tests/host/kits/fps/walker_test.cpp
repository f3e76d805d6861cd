/*
 * Drives a first-person player with scripted input for set stretches of simulated time, then
 * compares its position, state flags and the damage its target received with plain kinematics. A
 * test calls makePlayer before it touches walker, look or player, and lets time pass with run or
 * step before it expects input to have acted. Pause, look sensitivity and the round count are
 * static and so belong to no single player; the last test checks that a new world resets them.
 */
#include <cmath>

#include "host/input/input.h"
#include "tests/host/kits/fps/fps_fixture.h"

namespace fpstest {
namespace {

class Walker : public FpsFixture {};

struct StanceCase {
    const char* name;
    bool crouch, prone, sprint;
    float speed;  // metres per second once up to speed
    float height; // capsule height
};

TEST_F(Walker, EachStanceWalksAtItsSpeedAndStandsAtItsHeight) {
    const StanceCase cases[] = {
        {"walk", false, false, false, 4.0f, 1.8f},
        {"sprint", false, false, true, 6.5f, 1.8f},
        {"crouch", true, false, false, 2.0f, 1.2f},
        {"prone", false, true, false, 0.9f, 0.5f},
    };
    float z = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makePlayer({0, 0, z});
        z += 40; // each case on its own lane
        input->moveY = 1;
        // The three stance flags are written for each case, false ones included, so the sprint of
        // one row cannot carry over into the crouch of the next.
        input->crouchHold = c.crouch;
        input->proneHold = c.prone;
        input->sprintHold = c.sprint;
        run(1.0f); // settle into the stance and up to speed
        float start = player->transform().position().z;
        run(1.0f);
        // Distance over exactly one second equals the speed, so the tolerance reads as 0.1 m/s
        // too.
        EXPECT_NEAR(player->transform().position().z - start, c.speed, 0.1f);
        EXPECT_NEAR(walker->currentHeight(), c.height, 0.01f);
        EXPECT_EQ(walker->sprintActive, c.sprint);
        EXPECT_EQ(walker->proneMove, c.prone);
        input->moveY = 0;
    }
}

TEST_F(Walker, JumpRisesAboutAMetreAndLands) {
    makePlayer();
    run(0.3f);
    input->jumpPress = true;
    float top = 0;
    bool wasJumping = false;
    for (int i = 0; i < 80; ++i) {
        step();
        wasJumping = wasJumping || walker->jumping;
        // The peak has to be sampled at each step, because the body is back on the ground when the
        // loop ends.
        top = std::max(top, player->transform().position().y);
    }
    EXPECT_TRUE(wasJumping);
    // Peak height is v² / 2g: a take-off at 4.45 m/s gives 19.80 / 19.62, about 1.01 m. The flight
    // lasts about 0.9 s.
    EXPECT_NEAR(top, 4.45f * 4.45f / (2 * 9.81f), 0.12f);
    EXPECT_FALSE(walker->jumping);
    EXPECT_TRUE(walker->grounded);
    EXPECT_TRUE(target->damage.empty());
}

TEST_F(Walker, FallsHurtOnlyBeyondTheThreshold) {
    struct Case {
        float height;
        // Damage is 12 for each metre beyond 5: a fall of 8 m costs 36 and one of 12 m costs 84,
        // while 4.9 m stays just under the threshold.
        float damage;
    } cases[] = {{3, 0}, {4.9f, 0}, {8, (8 - 5) * 12.0f}, {12, (12 - 5) * 12.0f}};
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        makePlayer({x, c.height, 0});
        x += 10;
        // Falling 12 m at 9.81 m/s² takes about 1.6 s, so even the highest case has landed by now.
        run(2.5f);
        ASSERT_TRUE(walker->grounded);
        if (c.damage == 0) {
            EXPECT_TRUE(target->damage.empty());
        } else {
            // One entry exactly: a landing is charged once, however long the body then stands
            // there.
            ASSERT_EQ(target->damage.size(), 1u);
            EXPECT_NEAR(target->damage[0], c.damage, 2.5f); // within one step of fall
        }
    }
}

TEST_F(Walker, UnderWaterTheBreathRunsOutAndThenDrowningHurtsAtIntervals) {
    GameObject& water = box("Pool", {0, 2.5f, 0}, {10, 5, 10}, "Water");
    // As a trigger the pool can be entered; a solid box would keep the player out.
    water.GetComponent<BoxCollider>()->setIsTrigger(true);
    makePlayer({0, 0, 0});
    walker->breathSeconds = 2;
    walker->drownInterval = 1;
    input->crouchHold = true; // swim down and stay there
    run(0.5f);
    EXPECT_TRUE(walker->inWater);
    EXPECT_TRUE(walker->holdingBreath);
    EXPECT_FALSE(walker->drowning);
    run(1.3f); // 1.8 s under: still breath left
    EXPECT_TRUE(target->damage.empty());
    run(2.6f); // drowning from about 2 s: hurt at 2, 3 and 4 s
    EXPECT_TRUE(walker->drowning);
    // The three runs add up to 4.4 s, so the hit due at 5 s has not come yet.
    ASSERT_EQ(target->damage.size(), 3u);
    EXPECT_FLOAT_EQ(target->damage[0], walker->drownDamage);

    // Surfacing restores the breath at once.
    input->crouchHold = false;
    input->jumpHold = true;
    run(2.0f);
    EXPECT_FALSE(walker->holdingBreath);
    EXPECT_FALSE(walker->drowning);
    EXPECT_TRUE(walker->swimming);
}

TEST_F(Walker, NothingMovesWhileTheGameIsPaused) {
    makePlayer();
    WeaponBehavior& rifle = addWeapon("rifle", 30, 90, FireMode::Automatic, 0.1f);
    run(0.5f);
    FpsShared::gamePaused = true;
    Vector3 before = player->transform().position();
    Quaternion facing = player->transform().rotation();
    input->moveY = 1;
    input->lookX = 5;
    input->fireHold = true;
    input->jumpPress = true;
    run(1.0f);
    EXPECT_EQ(player->transform().position(), before);
    EXPECT_EQ(player->transform().rotation(), facing);
    EXPECT_EQ(rifle.bulletsLeft, 30);
    // Turning stops before play resumes; otherwise the body would swing away from +z and the
    // distance check below would fail. Walk and fire stay held, which shows that the pause alone
    // blocked them.
    input->lookX = 0;
    FpsShared::gamePaused = false;
    run(0.5f);
    EXPECT_GT(player->transform().position().z, before.z + 0.5f);
    EXPECT_LT(rifle.bulletsLeft, 30);
}

TEST_F(Walker, TheLookHoldsThePointerOnlyWhileTheLevelPlays) {
    makePlayer();
    step();
    EXPECT_TRUE(Input::pointerLocked());
    FpsShared::gamePaused = true; // a pause or end dialog
    step();
    EXPECT_FALSE(Input::pointerLocked());
    FpsShared::gamePaused = false;
    step();
    EXPECT_TRUE(Input::pointerLocked());
    look->setEnabled(false);
    // No step comes between, so disabling the look must release the pointer by itself.
    EXPECT_FALSE(Input::pointerLocked());
}

TEST_F(Walker, LookTurnsTheBodyAndClampsThePitch) {
    makePlayer();
    input->lookX = 10; // units per frame at sensitivity 3: 30 degrees a frame
    step();
    input->lookX = 0;
    EXPECT_NEAR(player->transform().eulerAngles().y, 30, 0.01f);
    // The input stays on for half a second, so without the clamp the pitch would go on growing.
    input->lookY = 20;
    run(0.5f);
    EXPECT_NEAR(look->pitch, look->maximumY, 0.01f);
    EXPECT_NEAR(player->transform().eulerAngles().x, 0, 0.01f); // the body never pitches
}

TEST_F(Walker, SharedFlagsStartAfreshInEveryNewWorld) {
    FpsShared::gamePaused = true;
    FpsShared::SoldNums = 7;
    SmoothMouseLook::sensitivity = 2.5f;
    WeaponBehavior::bultsleft = 12;
    freshWorld();
    EXPECT_FALSE(FpsShared::gamePaused);
    EXPECT_EQ(FpsShared::SoldNums, 0);
    // The look test counts on this value: 10 units times 3 make its 30 degrees.
    EXPECT_EQ(SmoothMouseLook::sensitivity, 3.0f);
    EXPECT_EQ(WeaponBehavior::bultsleft, 0);
}

} // namespace
} // namespace fpstest
