// The sniper look (drags inside the look area, roll removal, pause) and the orbiting camera.
#include <gtest/gtest.h>

#include "controls/camera_rotation.h"
#include "controls/controls_types.h"
#include "controls/mouse_lock.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/input/input.h"
#include "host/input/input_install.h"
#include "host/input/scripted_input.h"
#include "host/physics/physics_install.h"
#include "host/physics/rigidbody.h"
#include "mission/game_manager.h"
#include "mission/mission_types.h"
#include "options/apply_options.h"
#include "tests/support/behaviour_fixture.h"

namespace {

using namespace host;
using game::GameManager;
using game::MouseLock;

constexpr double dt = 1.0 / 60;

class Look : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the view already has its look
    // component when the types are registered and the screen size is set; no frame has run by
    // then.
    Look() {
        registerInputTypes();
        registerPhysicsTypes();
        game::registerMissionTypes(TypeRegistry::instance());
        game::registerControlsTypes(TypeRegistry::instance());
        Screen::setSize(1280, 720); // look area: x below 1088
    }
    // A finger drag of (dx, dy) pixels starting at `from`, one frame per step.
    void drag(Vector2 from, Vector2 by, int finger = 0) {
        // The whole distance is covered in the single move frame, and the finger lifts where it
        // stopped, so the release adds no motion of its own. The expected turn is thus simply
        // pixels times gain.
        input.touchBegin(finger, from);
        world.frame(dt);
        input.touchMove(finger, from + by);
        world.frame(dt);
        input.touchEnd(finger, from + by);
        world.frame(dt);
    }
    float yaw() const { return view.transform().localEulerAngles().y; }
    float pitchUp() const {
        // Euler angles can come back in 0..360, so 340 means 20 degrees up and 10 means 10 degrees
        // down, returned as -10.
        float x = view.transform().localEulerAngles().x;
        return x > 180 ? 360 - x : -x; // looking up is a negative x turn
    }

    // Order matters here: members are built as declared, the scripted input takes the world, and
    // the look component is added to the view.
    World world;
    ScriptedInput input{world};
    GameObject& view = GameObject::Create("View");
    MouseLock& look = view.AddComponent<MouseLock>();
};

TEST_F(Look, DragInsideTheLookAreaTurnsTheViewByTheGain) {
    MouseLock::sensitivityX = MouseLock::sensitivityY = 0.65f;
    drag({500, 300}, {100, 0});
    EXPECT_NEAR(look.rotationX, 65, 1e-3f);
    EXPECT_NEAR(yaw(), 65, 0.01f);
}

TEST_F(Look, ScopeGainTurnsLess) {
    MouseLock::sensitivityX = MouseLock::sensitivityY = 0.2f;
    drag({500, 300}, {100, 0});
    EXPECT_NEAR(yaw(), 20, 0.01f);
}

TEST_F(Look, TheButtonStripDoesNotTurnTheView) {
    drag({1150, 300}, {100, 0});
    EXPECT_EQ(look.rotationX, 0);
    // Leaving the area stops the turning at once.
    drag({1000, 300}, {150, 0});
    EXPECT_EQ(look.rotationX, 0);
}

TEST_F(Look, SeveralFingersInTheAreaAllTurn) {
    MouseLock::sensitivityX = 1;
    input.touchBegin(0, {300, 300}).touchBegin(1, {600, 300});
    world.frame(dt);
    input.touchMove(0, {310, 300}).touchMove(1, {620, 300});
    world.frame(dt);
    // The fingers' movements are added up: 10 + 20 pixels at a gain of 1.
    EXPECT_NEAR(look.rotationX, 30, 1e-3f);
}

TEST_F(Look, PitchIsClampedToItsLimits) {
    MouseLock::sensitivityY = 0.65f;
    drag({500, 200}, {0, 200});
    // 200 pixels ask for 130 degrees and are cut to 20. The stored angle itself is clamped, so the
    // next drag starts from 20 and gives 20 - 6.5 = 13.5 with no surplus to work off first.
    EXPECT_EQ(look.rotationY, 20);
    EXPECT_NEAR(pitchUp(), 20, 0.01f);
    drag({500, 300}, {0, -10}); // the first move down takes effect at once
    EXPECT_NEAR(look.rotationY, 13.5f, 1e-3f);
}

TEST_F(Look, PauseStopsTurningButRollIsStillRemoved) {
    // One frame runs before the pause, so the look has already started from an unrolled view when
    // the roll of 25 degrees is put in.
    world.frame(dt);
    GameManager::isPause = true;
    view.transform().setLocalRotation(Quaternion::Euler(0, 30, 25));
    drag({500, 300}, {100, 0});
    EXPECT_EQ(look.rotationX, 0);
    // A rotation made only of yaw and pitch from Euler(0, 30, 0) has a quaternion z of 0, so any
    // roll left over would show here.
    EXPECT_NEAR(view.transform().localRotation().z, 0, 1e-6f);
}

TEST_F(Look, ZeroGainKeepsTheAnglesSoTheViewResumesWhereItWas) {
    MouseLock::sensitivityX = 0.65f;
    drag({500, 300}, {100, 0});
    // With a gain of 0 the drag adds nothing to the stored angles, and the view is still set from
    // them, so it stays at 65 instead of jumping back.
    MouseLock::sensitivityX = MouseLock::sensitivityY = 0; // a dialog is up
    drag({500, 300}, {100, 50});
    EXPECT_NEAR(look.rotationX, 65, 1e-3f);
    EXPECT_EQ(look.rotationY, 0);
    EXPECT_NEAR(yaw(), 65, 0.01f);
}

TEST_F(Look, TurnsFromTheRotationOfItsFirstFrame) {
    view.transform().setLocalRotation(Quaternion::Euler(0, 90, 0));
    MouseLock::sensitivityX = 0.5f;
    drag({500, 300}, {20, 0});
    // The stored angle counts from the starting rotation: 90 + 20 * 0.5 = 100.
    EXPECT_NEAR(yaw(), 100, 0.01f);
}

TEST_F(Look, MouseMotionTurnsOnlyWithoutFingersAndInsideTheArea) {
    world.frame(dt);
    input.mouseMove({400, 300});
    world.frame(dt);
    // Read only after the pointer has reached its first position, so that a turn caused by that
    // initial jump is not counted.
    const float before = look.rotationX;
    input.mouseMove({500, 300});
    world.frame(dt);
    EXPECT_GT(look.rotationX, before);
    const float inside = look.rotationX;
    input.mouseMove({1200, 300});
    world.frame(dt);
    // A second move with both ends over the buttons checks that motion within the strip is
    // ignored, not just the step into it.
    input.mouseMove({1250, 300});
    world.frame(dt);
    EXPECT_EQ(look.rotationX, inside) << "the pointer is over the buttons";
}

TEST_F(Look, OnlyTheChosenAxisTurns) {
    look.axes = MouseLock::RotationAxes::MouseX;
    drag({500, 300}, {100, 100});
    EXPECT_EQ(look.rotationY, 0);
    // No gain is set in this test; the expected values rest on a default of 0.85, giving 85 for
    // 100 pixels and 8.5 for 10.
    EXPECT_NEAR(look.rotationX, 85, 1e-3f);
    look.axes = MouseLock::RotationAxes::MouseY;
    drag({500, 300}, {100, 10});
    EXPECT_NEAR(look.rotationY, 8.5f, 1e-3f);
    EXPECT_NEAR(look.rotationX, 85, 1e-3f);
    EXPECT_NEAR(yaw(), 0, 0.01f) << "the yaw is not applied under MouseY";
}

TEST_F(Look, RigidBodyRotationIsFrozen) {
    GameObject& body = GameObject::Create("Body");
    auto& rb = body.AddComponent<Rigidbody>();
    body.AddComponent<MouseLock>();
    // The flag is read after a frame because the look component needs to have started. Frozen
    // rotation keeps physics from turning the body against the look.
    world.frame(dt);
    EXPECT_TRUE(rb.freezeRotation());
}

struct ClampCase {
    float angle, min, max, expected;
};

// googletest finds this by argument-dependent lookup and prints a failing case as "30 in [-20,
// 20]" instead of raw bytes.
inline void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.angle << " in [" << c.min << ", " << c.max << "]";
}

class ClampAngleTable : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngleTable, WrapsOnceThenClamps) {
    const ClampCase& c = GetParam();
    EXPECT_FLOAT_EQ(MouseLock::ClampAngle(c.angle, c.min, c.max), c.expected);
}

// -370 becomes -10 and 370 becomes 10 by one turn of 360. The case of -725 shows that only one
// turn is made: it gives -365, which the wide limits let stand, where full wrapping would give -5.
INSTANTIATE_TEST_SUITE_P(Cases, ClampAngleTable,
                         ::testing::Values(ClampCase{10, -20, 20, 10}, ClampCase{30, -20, 20, 20},
                                           ClampCase{-370, -20, 20, -10}, ClampCase{370, -20, 20, 10},
                                           ClampCase{-725, -400, 400, -365}, ClampCase{100, -40, 80, 80}));

// ---- the orbiting camera

class Orbit : public Look {
protected:
    // The camera's own rotation supplies the starting elevation of 30 and azimuth of 45, so it has
    // to be set before the first frame.
    Orbit() {
        centre.transform().setPosition({10, 0, 5});
        cam.transform().setRotation(Quaternion::Euler(30, 45, 0));
        orbit.target = &centre.transform();
    }
    GameObject& centre = GameObject::Create("Centre");
    GameObject& cam = GameObject::Create("Orbit camera");
    game::CameraRotation& orbit = cam.AddComponent<game::CameraRotation>();
};

TEST_F(Orbit, CirclesTheTargetAtTheClampedDistance) {
    world.frame(dt);
    EXPECT_NEAR(orbit.distance(), 150, 1e-3f) << "12.5 lifted to the minimum";
    EXPECT_NEAR(Vector3::Distance(cam.transform().position(), centre.transform().position()), 150, 0.01f);
    // The first frame already moves the camera by 0.1 from 45; ten more frames bring it to 43.9.
    EXPECT_NEAR(orbit.azimuth(), 44.9f, 1e-3f);
    EXPECT_NEAR(orbit.elevation(), 30, 1e-3f);
    world.frames(10, dt);
    EXPECT_NEAR(orbit.azimuth(), 43.9f, 1e-3f) << "0.1 degree per frame";
    // The direction from target to camera is opposite to the view direction when the camera looks
    // straight at the target, hence a dot product of -1.
    const Vector3 toCamera = cam.transform().position() - centre.transform().position();
    EXPECT_NEAR(Vector3::Dot(toCamera.normalized(), cam.transform().forward()), -1, 1e-4f)
        << "faces the target";
}

TEST_F(Orbit, ElevationIsClampedToItsLimits) {
    // Replaces the constructor's rotation before the first frame, so the orbit starts from 85 and
    // is cut to 60.
    cam.transform().setRotation(Quaternion::Euler(85, 0, 0));
    orbit.yMaxLimit = 60;
    world.frame(dt);
    EXPECT_EQ(orbit.elevation(), 60);
}

TEST_F(Orbit, FollowsATargetThatMoved) {
    world.frame(dt);
    centre.transform().setPosition({100, 0, 0});
    world.frame(dt);
    EXPECT_NEAR(Vector3::Distance(cam.transform().position(), centre.transform().position()), 150, 0.01f);
}

TEST_F(Orbit, StandsStillWhilePausedOrWithoutTarget) {
    world.frame(dt);
    const Vector3 at = cam.transform().position();
    GameManager::isPause = true;
    world.frames(5, dt);
    EXPECT_EQ(cam.transform().position(), at);
    // The pause is lifted before the target is removed, so that the second half tests the missing
    // target alone.
    GameManager::isPause = false;
    orbit.target = nullptr;
    world.frames(5, dt);
    EXPECT_EQ(cam.transform().position(), at);
}

// The player's mouse settings scale and flip the mouse look; they leave drags alone.
struct MouseSettingsCase {
    const char* name;
    float sensitivity; // < 0: the key is absent
    int invertY;       // < 0: the key is absent
    float turnX, turnUp;
};
void PrintTo(const MouseSettingsCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in a
// second Test base beside the one from Look.
class MouseSettings : public Look, public ::testing::WithParamInterface<MouseSettingsCase> {};

TEST_P(MouseSettings, ScaleAndFlipTheMouseLook) {
    const MouseSettingsCase& c = GetParam();
    testsupport::CapturedRun run;
    if (c.sensitivity >= 0) PlayerPrefs::SetFloat("options.mouseSensitivity", c.sensitivity);
    if (c.invertY >= 0) PlayerPrefs::SetInt("options.invertY", c.invertY);
    game::options::applyInput(world);        // as the game does at start and on every change
    look.minimumY = -80, look.maximumY = 80; // room to turn either way from the first move
    world.frame(dt);
    input.mouseMove({400, 300});
    world.frame(dt);
    const float x0 = look.rotationX, y0 = look.rotationY;
    input.mouseMove({500, 350}); // 100 right, 50 up: 10 and 5 units of the mouse axes
    world.frame(dt);
    // Differences are compared because the jump to the first pointer position may turn the view as
    // well. By default 10 units give 10 * 0.85 = 8.5 and 5 units give 4.25; a sensitivity of 2
    // doubles both.
    EXPECT_NEAR(look.rotationX - x0, c.turnX, 1e-3f) << y0;
    EXPECT_NEAR(look.rotationY - y0, c.turnUp, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Settings, MouseSettings,
                         ::testing::Values(MouseSettingsCase{"defaults", -1, -1, 8.5f, 4.25f},
                                           MouseSettingsCase{"twice_as_sensitive", 2, 0, 17, 8.5f},
                                           MouseSettingsCase{"inverted", 1, 1, 8.5f, -4.25f},
                                           MouseSettingsCase{"half_and_inverted", 0.5f, 1, 4.25f, -2.125f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Look, APadsRightStickTurnsTheViewAtASteadyRate) {
    testsupport::CapturedRun run;
    // The expected pitch of 29.75 lies above the limit of 20 that the look has by default, so the
    // limit is raised.
    look.maximumY = 60;
    input.padConnect(0).padAxis(0, PadAxis::RightX, 1).padAxis(0, PadAxis::RightY, 0.5f);
    world.frames(30, dt); // half a second
    // 140 degrees a second for 0.5 s at the gain of 0.85 is 59.5. One frame turns about 2 degrees,
    // so the tolerance allows for a frame more or less.
    EXPECT_NEAR(look.rotationX, 140 * 0.5f * 0.85f, 3);
    EXPECT_NEAR(look.rotationY, 70 * 0.5f * 0.85f, 2) << "the stick pushed up looks up";
    input.padAxis(0, PadAxis::RightX, 0).padAxis(0, PadAxis::RightY, 0);
    // This frame lets the centred stick take effect before the angle is noted.
    world.frame(dt);
    const float held = look.rotationX;
    world.frames(10, dt);
    EXPECT_EQ(look.rotationX, held) << "a centred stick holds the view";
}

TEST_F(Look, WithoutAMissionTheLookLeavesThePointerFree) {
    world.frames(2, dt);
    EXPECT_FALSE(Input::pointerLocked());
}

} // namespace
