// The camera's follow, settle and landing dip on the main camera of a first-person player.
#include <algorithm>

#include <gtest/gtest.h>

#include "fps/camera_kick.h"
#include "fps/fps_player.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/ironsights.h"
#include "host/kits/fps/world_recenter.h"
#include "host/math/quaternion.h"
#include "host/render/camera.h"

namespace {

using game::CameraKick;
using game::FPSPlayer;
using host::GameObject;
using host::Quaternion;
using host::Vector3;

// Sets the state that CameraKick reads from the player's walker, sights and vitals, steps the
// world and checks where the camera and its rig end up. The fixture builds the player, the rig and
// the main camera, with walker and sights disabled so that their values change only when a test
// writes them. The tests cover the smoothed follow, the return to rest, the landing dip passed on
// to the sights, and the snap after a world shift. Pause flag and time scale are static, so a test
// that changes them has to put them back.
constexpr double kFrame = 1.0 / 60;

// The player's walker and sights stand still so the test sets what the camera reads.
class CameraKickTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the objects already exist. playerObj
    // must be set before the frame at the end, which is the first one the kick component sees.
    CameraKickTest() {
        camera.tag = "MainCamera";
        camera.AddComponent<host::Camera>();
        camera.transform().SetParent(&rig.transform(), false);
        walker.setEnabled(false);
        sights.setEnabled(false);
        walker.fallingDistance = 5; // in the air until a test lands it
        kick.playerObj = &player;
        player.transform().setPosition({3, 1, 2});
        world.frame(kFrame);
    }
    // Euler angles are read in the range 0 to 360, so a pitch of -2 comes back as 358. Folding
    // gives 2 and drops the sign, leaving the size of the deflection.
    float pitchFromRest() const {
        float x = camera.transform().localEulerAngles().x;
        return x > 180 ? 360 - x : x;
    }

    // Declared first so that the world exists before the objects below are created, and is
    // destroyed after the other members.
    host::World world;
    GameObject& player = GameObject::Create("Player");
    host::FPSWalker& walker = player.AddComponent<host::FPSWalker>();
    host::Ironsights& sights = player.AddComponent<host::Ironsights>();
    FPSPlayer& vitals = player.AddComponent<FPSPlayer>();
    GameObject& rig = GameObject::Create("Camera rig");
    GameObject& camera = GameObject::Create("Main Camera");
    CameraKick& kick = camera.AddComponent<CameraKick>();
};

TEST_F(CameraKickTest, CameraFollowsThePlayerWithItsOffsets) {
    kick.dampOriginY = 0.5f;
    // A second of frames lets the smoothed follow settle; the player's height of 1 plus the offset
    // of 0.5 gives 1.5.
    world.frames(60, kFrame);
    EXPECT_EQ(kick.FPSWalkerComponent.get(), &walker);
    EXPECT_NEAR((camera.transform().position() - Vector3(3, 1.5f, 2)).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((rig.transform().position() - Vector3(3, 1.5f, 2)).magnitude(), 0, 1e-3f);
    player.transform().setPosition({4, 1, 2});
    world.frame(kFrame);
    float x = camera.transform().position().x;
    EXPECT_GT(x, 3.01f); // on its way, smoothed
    EXPECT_LT(x, 3.99f);
}

// The offset places the standing eyes; a lower stance brings them down by as much as the body
// shrinks (1.8 m standing, 1.2 m crouched, 0.5 m prone).
TEST_F(CameraKickTest, TheEyesComeDownWithTheStance) {
    struct Case {
        const char* stance;
        bool crouched, prone;
        // Standing is 1 + 0.5. Crouching takes off 1.8 - 1.2 = 0.6 and gives 0.9; lying prone
        // takes off 1.8 - 0.5 = 1.3 and gives 0.2.
        float eyeY; // the player's feet are at 1
    };
    const Case cases[] = {
        {"standing", false, false, 1.5f},
        {"crouched", true, false, 0.9f},
        {"prone", false, true, 0.2f},
    };
    kick.dampOriginY = 0.5f;
    // The stance only takes effect through a running walker, which the fixture had switched off.
    walker.setEnabled(true);
    // No soldiers here: the player would end the level and stop the clock.
    host::Destroy(&vitals);
    world.frame(kFrame);
    // Set after the frame in which the vitals go, so that a clock they had already stopped runs
    // again.
    host::Time::setTimeScale(1);
    for (const Case& c : cases) {
        walker.crouched = c.crouched;
        walker.prone = c.prone;
        world.frames(90, kFrame);
        EXPECT_NEAR(camera.transform().position().y, c.eyeY, 1e-3f) << c.stance;
        EXPECT_NEAR(camera.transform().position().x, 3, 1e-3f) << c.stance;
    }
}

TEST_F(CameraKickTest, NothingMovesWhilePausedOrWithTimeStopped) {
    struct Case {
        bool paused;
        float timeScale;
    };
    // Each row uses one of the two causes alone, so either must be enough to hold the camera.
    const Case cases[] = {{true, 1}, {false, 0}};
    for (const Case& c : cases) {
        world.frames(10, kFrame);
        Vector3 before = camera.transform().position();
        Quaternion kicked = Quaternion::Euler(10, 5, 0);
        // The camera is turned and the player moved, so both the return to rest and the follow
        // have something to do if they were to run.
        camera.transform().setLocalRotation(kicked);
        player.transform().setPosition(player.transform().position() + Vector3(2, 0, 0));
        FPSPlayer::gamePaused = c.paused;
        host::Time::setTimeScale(c.timeScale);
        world.frames(5, kFrame);
        EXPECT_EQ(camera.transform().position(), before) << c.paused << " " << c.timeScale;
        EXPECT_NEAR(Quaternion::Angle(camera.transform().localRotation(), kicked), 0, 1e-3f);
        // Without this the second row would also be paused and would not test the time scale by
        // itself.
        FPSPlayer::gamePaused = false;
        host::Time::setTimeScale(1);
    }
}

TEST_F(CameraKickTest, CameraSettlesEightTimesFasterInTheFirstSecond) {
    struct Case {
        double intoScene; // seconds since the scene was loaded before the measured frame
        float returnSpeed;
    };
    const Case cases[] = {{0.5, 32}, {1.2, 4}};
    for (const Case& c : cases) {
        double now = host::Time::timeSinceLevelLoad();
        // Runs only the frames still needed to reach the wanted moment. The first row starts at
        // one frame, so it adds 29 to reach 0.5 s; max guards against a negative count when the
        // clock is already past it.
        world.frames(std::max(0, int((c.intoScene - now) / kFrame + 0.5)), kFrame);
        camera.transform().setLocalRotation(Quaternion::Euler(10, 0, 0));
        world.frame(kFrame);
        EXPECT_FLOAT_EQ(kick.returnSpeed(), c.returnSpeed);
        // One frame removes kFrame times the speed from the angle: 10 degrees fall to about 4.67
        // at speed 32 and to about 9.33 at speed 4.
        float expected = 10 * (1 - float(kFrame) * c.returnSpeed);
        EXPECT_NEAR(pitchFromRest(), expected, 0.05f) << c.intoScene;
    }
}

TEST_F(CameraKickTest, KickRatesNeedAPlayingClipButBobAlwaysTurns) {
    // More than a second of frames also leaves the faster settling of the first second behind.
    world.frames(70, kFrame); // settled
    kick.CameraPitchAmt = 5;
    kick.bobAngles = {2, 0, 0};
    world.frame(kFrame);
    EXPECT_FLOAT_EQ(kick.CameraPitchAmt, 0);
    // A bob of 2 appears as 358, that is -2, so the bob is applied with its sign reversed. The
    // pitch kick was cleared to 0 because no clip is playing.
    EXPECT_NEAR(camera.transform().localEulerAngles().x, 358, 0.01f);
}

TEST_F(CameraKickTest, LandingDipsTheWeaponDownAndBackUp) {
    struct Case {
        bool zoomed;
        float divisor;
    };
    const Case cases[] = {{false, 96}, {true, 192}};
    for (const Case& c : cases) {
        vitals.zoomed = c.zoomed;
        // The dip is tied to the moment of landing, so the second row has to leave the ground
        // again before it can dip.
        walker.fallingDistance = 5;
        world.frames(30, kFrame); // in the air long enough to land again
        walker.fallingDistance = 0;
        float deepest = 0;
        for (int i = 0; i < 30; ++i) {
            world.frame(kFrame);
            deepest = std::min(deepest, kick.gunDown());
            EXPECT_FLOAT_EQ(sights.jumpAmt, kick.gunDown());
        }
        // About 20/s for half of 0.35 s down, then back up; over by now.
        EXPECT_NEAR(deepest * c.divisor, -3.5f, 0.4f) << c.zoomed;
        EXPECT_FLOAT_EQ(kick.gunDown(), 0) << c.zoomed;
    }
}

TEST_F(CameraKickTest, StayingOnTheGroundDipsOnlyOnce) {
    walker.fallingDistance = 0;
    // 40 frames outlast the 0.35 s dip of the first landing, so what follows is plain standing.
    world.frames(40, kFrame);
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        world.frame(kFrame);
        lowest = std::min(lowest, kick.gunDown());
    }
    EXPECT_FLOAT_EQ(lowest, 0);
}

} // namespace

namespace {

TEST_F(CameraKickTest, AWorldShiftSnapsTheFollowInsteadOfSmoothing) {
    struct Case {
        bool justShifted;
        bool snaps;
    };
    const Case cases[] = {{true, true}, {false, false}};
    host::WorldRecenter& recenter = player.AddComponent<host::WorldRecenter>();
    // Disabled so that it does no shifting of its own; the test only writes the time of the last
    // shift.
    recenter.setEnabled(false);
    world.frame(kFrame);
    kick.Start(); // picks up the recentring added after the first frame
    for (const Case& c : cases) {
        // Lets the follow catch up with the player, so that the gap measured below comes from this
        // row's jump of 5 units alone.
        world.frames(40, kFrame);
        // The current time marks a shift as just done, while -10 puts it long in the past. The
        // first makes the follow jump the whole 5 units in one frame; the second leaves more than
        // 1 unit still to go.
        recenter.worldRecenterTime = c.justShifted ? host::Time::time() : -10;
        Vector3 to = player.transform().position() + Vector3(5, 0, 0);
        player.transform().setPosition(to);
        world.frame(kFrame);
        float gap = (kick.followPoint() - to).magnitude();
        if (c.snaps)
            EXPECT_NEAR(gap, 0, 1e-4f);
        else
            EXPECT_GT(gap, 1);
    }
}

} // namespace
