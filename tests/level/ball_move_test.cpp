// The tilt-rolled ball: the impulse each physics step follows the tilt and the direction pad, the
// spin is capped, and the main camera stays 5 units behind the ball along z at its own height.
#include "host/input/scripted_input.h"
#include "host/kits/touch/touch_controls.h"
#include "host/render/camera.h"
#include "level/ball_move.h"
#include "level_fixture.h"

namespace {

using game::BallMove;
using host::Vector3;

// An on-screen direction pad held at fixed axis values.
class HeldPad : public host::TouchControl {
public:
    float horizontal = 0, vertical = 0;
    // Touches are ignored, so the axes keep what the test wrote into them.
    void track(const std::vector<const host::Touch*>&) override {}
    float axis(std::string_view name) const override {
        return name == "Horizontal" ? horizontal : name == "Vertical" ? vertical : 0.0f;
    }
};

class BallMoveTest : public leveltest::LevelTest {
protected:
    // Builds the scene anew and overwrites the fixture's pointers, which then refer to the latest
    // ball and camera. Gravity and angular drag are off, so neither can alter the speeds that the
    // tests measure.
    void build(Vector3 cameraAt = {1, 7, -30}) {
        host::GameObject& cam = makeAt("Main Camera", cameraAt);
        cam.tag = "MainCamera";
        cam.AddComponent<host::Camera>();
        ball = &makeAt("Ball", {0, 0.5f, 0});
        ball->AddComponent<host::SphereCollider>();
        body = &ball->AddComponent<host::Rigidbody>();
        body->setUseGravity(false);
        body->setAngularDrag(0);
        roller = &ball->AddComponent<BallMove>();
        camera = &cam.transform();
    }

    host::ScriptedInput input{world};
    host::GameObject* ball = nullptr;
    host::Rigidbody* body = nullptr;
    BallMove* roller = nullptr;
    host::Transform* camera = nullptr;
};

TEST_F(BallMoveTest, EachPhysicsStepAddsTheTiltTimesFiveAsAnImpulse) {
    struct Case {
        const char* what;
        Vector3 acceleration; // device gravity in g
        // The device's y becomes the world's x, and its x becomes the world's z with the sign
        // turned. For "both", y -0.3 gives x -0.3 * 5 * 0.02 = -0.03 and x -0.2 gives z 0.02 per
        // step, so -0.3 and 0.2 after ten.
        Vector3 velocityPerStep;
    };
    const Case cases[] = {
        {"flat", {0, 0, -1}, {0, 0, 0}},
        {"top tipped away", {0, 0.5f, -0.87f}, {0.5f * 5 * 0.02f, 0, 0}},
        {"right edge down", {0.4f, 0, -0.92f}, {0, 0, -0.4f * 5 * 0.02f}},
        {"both", {-0.2f, -0.3f, -0.93f}, {-0.3f * 5 * 0.02f, 0, 0.2f * 5 * 0.02f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::World scene;
        // The fixture's input belongs to the fixture's world, so a scene of its own needs an input
        // of its own.
        host::ScriptedInput tiltInput{scene};
        build();
        tiltInput.tilt(c.acceleration);
        scene.frame(leveltest::physicsFrame); // the tilt is read in this frame's Update
        // Taken after the first frame, so that the difference covers just the ten frames in which
        // the tilt is already known.
        const Vector3 before = body->velocity();
        scene.frames(10, leveltest::physicsFrame);
        const Vector3 gained = body->velocity() - before;
        EXPECT_NEAR(gained.x, c.velocityPerStep.x * 10, 1e-4);
        EXPECT_NEAR(gained.y, 0, 1e-4);
        EXPECT_NEAR(gained.z, c.velocityPerStep.z * 10, 1e-4);
    }
}

TEST_F(BallMoveTest, TheDirectionPadAddsToTheTilt) {
    struct Case {
        const char* what;
        Vector3 acceleration;
        float horizontal, vertical;
        // The expected sum: x is the device's y plus horizontal, z is the device's x negated plus
        // vertical. "pad and tilt" gives 0.5 + 0.25 = 0.75 and -0.25 + 0.5 = 0.25; in the last row
        // -0.5 and 0.5 cancel.
        Vector3 tilt;
    };
    const Case cases[] = {
        {"pad alone", {0, 0, -1}, 0.5f, -0.25f, {0.5f, 0, -0.25f}},
        {"pad and tilt", {0.25f, 0.5f, -0.8f}, 0.25f, 0.5f, {0.75f, 0, 0.25f}},
        {"pad against tilt", {0, -0.5f, -0.85f}, 0.5f, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::World scene;
        host::ScriptedInput padInput{scene};
        build();
        host::GameObject& padObject = makeAt("Direction pad", {0, 0, 0});
        auto& pad = padObject.AddComponent<HeldPad>();
        pad.controlName = "dPad";
        pad.horizontal = c.horizontal;
        pad.vertical = c.vertical;
        padInput.tilt(c.acceleration);
        frames(2);
        EXPECT_NEAR(roller->currentTilt().x, c.tilt.x, 1e-4);
        EXPECT_NEAR(roller->currentTilt().z, c.tilt.z, 1e-4);
    }
}

// A scene with no pad must count as a pad at rest: the tilt stays at the device's 0.4 and the ball
// gains speed along x.
TEST_F(BallMoveTest, WithoutADirectionPadTheTiltAloneRollsTheBall) {
    build();
    input.tilt({0, 0.4f, -0.9f});
    frames(5);
    EXPECT_NEAR(roller->currentTilt().x, 0.4f, 1e-4);
    EXPECT_NEAR(roller->currentTilt().z, 0, 1e-4);
    EXPECT_GT(body->velocity().x, 0);
}

// The camera starts at x 1 and z -30, not at its place behind the ball, so the very first frame
// must already put it there. The tilt works on both axes, so following is tested in x and z, while
// the height stays at the 7 it was built with.
TEST_F(BallMoveTest, TheCameraStaysFiveBehindAlongZAtItsOwnHeight) {
    build({1, 7, -30});
    input.tilt({0.3f, 0.6f, -0.74f});
    for (int i = 0; i < 60; ++i) {
        frame();
        const Vector3 b = ball->transform().position();
        const Vector3 c = camera->position();
        // ASSERT ends the test at the first wrong frame instead of repeating the failure for the
        // rest of the 60.
        ASSERT_NEAR(c.x, b.x, 1e-4) << "frame " << i;
        ASSERT_NEAR(c.y, 7, 1e-5) << "frame " << i;
        ASSERT_NEAR(c.z, b.z - 5, 1e-4) << "frame " << i;
    }
    // Without this check a ball that never moved would pass the loop too.
    EXPECT_GT(Vector3::Distance(ball->transform().position(), {0, 0.5f, 0}), 0.5f) << "the ball rolled";
}

TEST_F(BallMoveTest, TheSpinIsCappedAtTwentyFive) {
    build();
    frame();
    // Four times the cap. With angular drag at zero, drag cannot account for the fall to 25 within
    // the next frame.
    body->setAngularVelocity({0, 0, 100});
    frame();
    EXPECT_NEAR(body->angularVelocity().magnitude(), 25, 0.5);
}

} // namespace
