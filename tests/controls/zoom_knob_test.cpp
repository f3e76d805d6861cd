/*
 * Checks how the knob turns pointer positions into signed angles. The fixture puts the knob at the
 * centre of the screen, moves the mouse on a circle around it and calls OnMouseDown and
 * OnMouseDrag directly. The press stores a start angle and each drag logs the turn since the
 * previous position, so the results are read back from the captured log.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/zoom.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/render/camera.h"

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(ZoomKnobTurn, IsTheShortestSignedWayBack) {
    struct Case {
        float current, previous, expected;
    };
    // The result is previous minus current, folded into the range above -180 up to 180. From 170
    // to -170 the difference is -340, which becomes 20; a half turn gives +180 either way round.
    for (Case c : {Case{10, 30, 20}, Case{30, 10, -20}, Case{170, -170, 20}, Case{-170, 170, -20},
                   Case{0, 180, 180}, Case{180, 0, 180}, Case{90, 90, 0}})
        EXPECT_FLOAT_EQ(game::zoom::turn(c.current, c.previous), c.expected)
            << c.current << " -> " << c.previous;
}

// A knob at the origin seen by the main camera 10 m in front of it, on a 1000 x 500 screen.
class ZoomKnob : public ::testing::Test {
protected:
    ZoomKnob() {
        host::log::setCapture(true);
        host::log::clearCaptured();
        host::Screen::setSize(1000, 500);
        // The tag is what makes this the main camera; the last test removes it to take the camera
        // away.
        cameraObject.tag = "MainCamera";
        cameraObject.transform().setPosition({0, 0, -10});
        knobObject.transform().setPosition({0, 0, 0});
        world.frame(kFrame);
    }
    ~ZoomKnob() override { host::log::setCapture(false); }
    // Puts the mouse 120 px from the screen centre, where the knob appears, and runs a frame so
    // the handlers called next see the new position.
    void pointerAt(float degrees) {
        const float r = degrees * 3.14159265f / 180;
        scripted.mouseMove({500 + 120 * std::cos(r), 250 + 120 * std::sin(r)});
        world.frame(kFrame);
    }
    // Keeps the log lines that start with the prefix and reads the number after it, in the order
    // logged.
    std::vector<float> loggedTurns() const {
        std::vector<float> out;
        const std::string prefix = "Delta angle: ";
        for (const auto& l : host::log::captured())
            if (l.text.rfind(prefix, 0) == 0) out.push_back(std::stof(l.text.substr(prefix.size())));
        return out;
    }

    host::World world;
    host::InputModule& module = host::InputModule::of(world);
    host::ScriptedInput scripted{world};
    host::GameObject& cameraObject = host::GameObject::Create("Main Camera");
    host::Camera& camera = cameraObject.AddComponent<host::Camera>();
    host::GameObject& knobObject = host::GameObject::Create("knob");
    game::zoom& knob = knobObject.AddComponent<game::zoom>();
};

TEST_F(ZoomKnob, OneTurnAroundLogsTurnsThatAddUpTo360) {
    struct Case {
        int steps;
        float start, direction; // +1 anticlockwise on the screen
    };
    // The largest step is 360 / 3 = 120 degrees. Steps must stay under 180, or the shortest way
    // back would point in the other direction.
    for (Case c : {Case{16, 0, 1}, Case{16, 45, -1}, Case{3, -90, 1}, Case{7, 200, -1}}) {
        host::log::clearCaptured();
        pointerAt(c.start);
        knob.OnMouseDown();
        // The stored angle is folded as well: a press at 200 degrees reads -160.
        EXPECT_NEAR(knob.startAngle, host::Mathf::DeltaAngle(0, c.start), 1e-2f) << "the angle of the press";
        for (int i = 1; i <= c.steps; ++i) {
            pointerAt(c.start + c.direction * 360.0f * float(i) / float(c.steps));
            knob.OnMouseDrag();
        }
        const std::vector<float> turns = loggedTurns();
        ASSERT_EQ(int(turns.size()), c.steps);
        float sum = 0;
        for (float t : turns) {
            EXPECT_GT(t, -180);
            EXPECT_LE(t, 180);
            // Turns run backwards in time, so moving anticlockwise in 16 steps logs -22.5 each.
            EXPECT_NEAR(t, -c.direction * 360.0f / float(c.steps), 0.05f)
                << "each turn, from now back to before";
            sum += t;
        }
        EXPECT_NEAR(std::fabs(sum), 360, 0.1f) << c.steps << " steps";
    }
}

TEST_F(ZoomKnob, WithoutAMainCameraItWarnsOnceAndReadsZero) {
    cameraObject.tag = "Untagged";
    pointerAt(45);
    knob.OnMouseDown();
    knob.OnMouseDown();
    knob.OnMouseDrag();
    int warnings = 0;
    for (const auto& l : host::log::captured())
        warnings += l.text.find("no main camera") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // Just the drag logs a turn, and without a camera it is 0 although the pointer is at 45
    // degrees.
    EXPECT_EQ(loggedTurns(), std::vector<float>{0});
}

} // namespace
