/*
 * Follows on-screen controls from the finger to the value a game reads: a scripted touch enters
 * the world's input, the next frame gives it to the control it landed on, and
 * TouchControls::GetAxis reads that control by name, while a button also calls methods on a named
 * object. Touches and control areas measure y from the bottom of a 1000 x 500 screen, but drawn
 * quads measure it from the top. Touches act at the next frame, so a step has to come between a
 * scripted touch and its check. The sensor test at the end needs no world, as it checks a plain
 * conversion.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/kits/touch/touch_button.h"
#include "host/kits/touch/touch_controls.h"
#include "host/kits/touch/touch_dpad.h"
#include "host/kits/touch/touch_install.h"
#include "host/kits/touch/touch_joystick.h"
#include "host/kits/touch/touch_pad.h"
#include "host/kits/touch/touch_sensor.h"

namespace {

using host::TouchControls;
using host::Vector2;

constexpr double kFrame = 1.0 / 60;

// Counts the entry points a button calls.
class Receiver : public host::Behaviour {
public:
    static constexpr const char* typeName = "TouchTestReceiver";
    // The button finds its methods through these strings, so they must match the pressMethod and
    // releaseMethod set in the fixture.
    static void Reflect(host::TypeBuilder<Receiver>& t) {
        t.method("Fire", &Receiver::Fire);
        t.method("NotFire", &Receiver::NotFire);
    }
    // Kept in call order, so a test can check the sequence as well as the count.
    std::vector<std::string> calls;
    void Fire() { calls.push_back("Fire"); }
    void NotFire() { calls.push_back("NotFire"); }
};

// A 1000 x 500 screen with the default layout: stick on the left, look pad on the right, a
// fire button over the pad's lower right corner.
class TouchKit : public ::testing::Test {
protected:
    TouchKit() {
        host::registerTouchTypes();
        host::log::setCapture(true);
        // Captured lines are shared between tests, so leftovers are dropped here; the tests that
        // count warnings rely on it.
        host::log::clearCaptured();
        host::Screen::setSize(1000, 500);
        // Shares of the screen: 0.15 of 1000 and 0.3 of 500 put the resting centre at (150, 150).
        stick.restCentre = {0.15f, 0.3f};
        stick.radiusRatio = 0.1f; // 50 px
        // In pixels this covers x 850 to 950 and y 50 to 150, which lies inside the look pad.
        fire.area = {0.85f, 0.1f, 0.1f, 0.2f};
        fire.label = "FIRE";
        fire.targetName = "Player";
        fire.pressMethod = "Fire";
        fire.releaseMethod = "NotFire";
        world.frame(kFrame);
    }
    ~TouchKit() override { host::log::setCapture(false); }
    void step() { world.frame(kFrame); }
    float axis(const char* control, const char* name) { return TouchControls::GetAxis(control, name); }

    // Members are built in this order and before the constructor's body runs. The world has to
    // come first, because the objects and components below are created in it.
    host::World world;
    host::InputModule& module = host::InputModule::of(world);
    host::ScriptedInput scripted{world};
    host::GameObject& layout = host::GameObject::Create("touch layout");
    host::TouchJoystick& stick = layout.AddComponent<host::TouchJoystick>();
    host::TouchPad& pad = layout.AddComponent<host::TouchPad>();
    host::TouchButton& fire = layout.AddComponent<host::TouchButton>();
    host::GameObject& player = host::GameObject::Create("Player");
    Receiver& receiver = player.AddComponent<Receiver>();
};

TEST_F(TouchKit, StickFollowsTheFingerWithinItsRadius) {
    struct Case {
        Vector2 move; // from where the finger landed, pixels
        float h, v;
    };
    // Deflection is the offset divided by the 50 px radius: 25 px gives 0.5, and (30, 40) is
    // exactly 50 px long and gives (0.6, 0.8). The offset (-90, 120) is 150 px long, so it is cut
    // to (-30, 40) and reads (-0.6, 0.8).
    const Case cases[] = {
        {{0, 0}, 0, 0},   {{25, 0}, 0.5f, 0},        {{0, -50}, 0, -1}, {{30, 40}, 0.6f, 0.8f},
        {{300, 0}, 1, 0}, {{-90, 120}, -0.6f, 0.8f}, // beyond the rim: on it, in the finger's direction
    };
    for (const Case& c : cases) {
        const Vector2 land{200, 200};
        scripted.touchBegin(0, land);
        step();
        EXPECT_NEAR(stick.centre().x, 200, 1e-4f) << "the base comes to the finger";
        scripted.touchMove(0, land + c.move);
        step();
        EXPECT_NEAR(axis("Joystick0", "Horizontal"), c.h, 1e-5f) << c.move.x << "," << c.move.y;
        EXPECT_NEAR(axis("Joystick0", "Vertical"), c.v, 1e-5f) << c.move.x << "," << c.move.y;
        scripted.touchEnd(0, land + c.move);
        step();
        EXPECT_EQ(axis("Joystick0", "Horizontal"), 0) << "released in the frame the finger lifts";
        EXPECT_FALSE(stick.held());
        // One more frame keeps this lift apart from the next landing, which uses finger 0 again.
        step();
    }
}

TEST_F(TouchKit, FixedStickDeflectsFromItsRestingPlaceAndIgnoresASecondFinger) {
    stick.followFinger = false;
    scripted.touchBegin(0, {150 + 25, 150}); // rest centre (150, 150), 25 px to the right
    step();
    EXPECT_NEAR(axis("Joystick0", "Horizontal"), 0.5f, 1e-5f);
    // This point is (-50, -50) from the centre, so a stick that listened to it would swing to a
    // negative value.
    scripted.touchBegin(1, {100, 100});
    step();
    EXPECT_NEAR(axis("Joystick0", "Horizontal"), 0.5f, 1e-5f) << "the second finger changes nothing";
    scripted.touchEnd(0, {175, 150});
    step();
    // Finger 1 is still down here. The second frame gives the stick a chance to grab it, which it
    // must not do.
    step();
    EXPECT_EQ(axis("Joystick0", "Horizontal"), 0) << "the second finger did not take over";
    EXPECT_FALSE(stick.held());
}

TEST_F(TouchKit, FingersGoToTheControlTheyLandOn) {
    struct Case {
        Vector2 at;
        bool stick, pad, button;
    };
    const Case cases[] = {
        {{100, 100}, true, false, false},  // left: the stick
        {{700, 300}, false, true, false},  // right: the look pad
        {{900, 100}, false, false, true},  // on the button, which sits over the pad
        {{100, 450}, false, false, false}, // above the stick's area, left of the pad: nobody
    };
    for (const Case& c : cases) {
        scripted.touchBegin(0, c.at);
        step();
        // The move is needed because the pad reports motion alone and would read 0 under a still
        // finger. It is short enough to leave the finger within the control it landed on.
        scripted.touchMove(0, c.at + Vector2{20, 10});
        step();
        EXPECT_EQ(stick.held(), c.stick) << c.at.x << "," << c.at.y;
        EXPECT_EQ(axis("Touchpad0", "Mouse X") != 0, c.pad) << c.at.x << "," << c.at.y;
        EXPECT_EQ(fire.held(), c.button) << c.at.x << "," << c.at.y;
        scripted.touchEnd(0, c.at + Vector2{20, 10});
        step();
        step();
    }
    // A finger that lands on the pad keeps steering it when it crosses into the stick's area.
    scripted.touchBegin(0, {600, 200});
    step();
    scripted.touchMove(0, {300, 200});
    step();
    // The pad gives 0.1 for each pixel, so 300 px to the left read as -30.
    EXPECT_NEAR(axis("Touchpad0", "Mouse X"), -300 * 0.1f, 1e-4f);
    EXPECT_FALSE(stick.held());
}

TEST_F(TouchKit, PadGivesThisFramesMotionOnly) {
    scripted.touchBegin(3, {600, 250});
    step();
    // Landing is not motion, whatever the distance from the last touch.
    EXPECT_EQ(axis("Touchpad0", "Mouse X"), 0);
    scripted.touchMove(3, {640, 230});
    step();
    // 40 px right and 20 px down at 0.1 for each pixel make 4 and -2.
    EXPECT_NEAR(axis("Touchpad0", "Mouse X"), 4, 1e-4f);
    EXPECT_NEAR(axis("Touchpad0", "Mouse Y"), -2, 1e-4f);
    step(); // resting
    EXPECT_EQ(axis("Touchpad0", "Mouse X"), 0);
    EXPECT_EQ(axis("Touchpad0", "Mouse Y"), 0);
}

TEST_F(TouchKit, ButtonCallsItsEntryPointsOncePerPress) {
    scripted.touchBegin(0, {900, 100});
    step();
    step();
    scripted.touchMove(0, {905, 110});
    step();
    // Three frames with the finger down, one of them with a small slide, still count as one press.
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"Fire"});
    EXPECT_EQ(axis("Fire", "Pressed"), 0) << "the button has no control name of its own";
    fire.controlName = "FireButton";
    // The new name works at once, with no frame in between, and reads 1 because the finger is
    // still down.
    EXPECT_EQ(axis("FireButton", "Pressed"), 1);
    scripted.touchEnd(0, {905, 110});
    step();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Fire", "NotFire"}));
    // A finger that slides off the button keeps it until it lifts, as a held trigger would.
    scripted.touchBegin(1, {900, 100});
    step();
    scripted.touchMove(1, {500, 400});
    step();
    EXPECT_TRUE(fire.held());
    // A cancelled touch must release like a lifted one, or the player would go on firing.
    scripted.touchCancel(1, {500, 400});
    step();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Fire", "NotFire", "Fire", "NotFire"}));
}

TEST_F(TouchKit, ButtonWithoutTargetWarnsOnce) {
    fire.targetName = "Nobody";
    // Two full presses, so a warning given at each press would be counted twice.
    for (int i = 0; i < 2; ++i) {
        scripted.touchBegin(0, {900, 100});
        step();
        scripted.touchEnd(0, {900, 100});
        step();
        step();
    }
    int warnings = 0;
    for (const auto& l : host::log::captured())
        warnings += l.text.find("no target object named Nobody") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(TouchKit, DirectionPadReadsEightDirections) {
    auto& dpad = layout.AddComponent<host::TouchDPad>();
    dpad.area = {0.5f, 0.5f, 0.2f, 0.4f}; // centre (600, 350), half size 100
    struct Case {
        Vector2 offset;
        float h, v;
    };
    // Each axis is -1, 0 or 1 by itself, so a diagonal reads (1, 1) and is not shortened to length
    // 1. A slight drift off an axis is dropped: (90, -20) still means plain right.
    const Case cases[] = {
        {{0, 90}, 0, 1},  {{0, -90}, 0, -1},    {{-90, 5}, -1, 0}, {{90, -20}, 1, 0},
        {{60, 60}, 1, 1}, {{-50, -60}, -1, -1}, {{10, 10}, 0, 0}, // the middle rests
    };
    for (const Case& c : cases) {
        const Vector2 at = Vector2{600, 350} + c.offset;
        EXPECT_EQ(dpad.directionAt(at).x, c.h) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(dpad.directionAt(at).y, c.v) << c.offset.x << "," << c.offset.y;
    }
    // This is 90 px above the centre, the same offset as the first row, now sent through a real
    // touch.
    scripted.touchBegin(2, {600, 440});
    step();
    EXPECT_EQ(axis("dPad", "Vertical"), 1);
    scripted.touchEnd(2, {600, 440});
    step();
    step();
    EXPECT_EQ(axis("dPad", "Vertical"), 0);
}

TEST_F(TouchKit, TiltFromTheDeviceAndFromTheStandInInputs) {
    EXPECT_EQ(axis("Tilt", "Forward"), 0) << "a device lying flat";
    scripted.tilt({0.5f, -0.3f, -0.8f});
    step();
    EXPECT_NEAR(axis("Tilt", "Sideways"), 0.5f, 1e-5f);
    EXPECT_NEAR(axis("Tilt", "Forward"), -0.3f, 1e-5f);
    scripted.tilt({0, 0, -1}).pressKey(host::KeyCode::I); // the keyboard stands in
    // Half a second of frames gives the key's value time to reach its full 1.
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_NEAR(axis("Tilt", "Forward"), 1, 1e-5f);
    scripted.tilt({0, 0.9f, -0.4f});
    step();
    // The device's 0.9 and the key's 1 would make 1.9, which is held at 1.
    EXPECT_EQ(axis("Tilt", "Forward"), 1) << "device and stand-in add up, within -1 .. 1";
}

TEST_F(TouchKit, ShownOnceTouchedOrWhenTheMouseStandsIn) {
    EXPECT_FALSE(TouchControls::shown()) << "a desktop without touches";
    TouchControls::of(world).setAlwaysShown(true);
    EXPECT_TRUE(TouchControls::shown());
    TouchControls::of(world).setAlwaysShown(false);
    // The point lies above the stick's area and left of the pad, so a touch that no control takes
    // is enough to show the layout.
    scripted.touchBegin(0, {10, 480});
    step();
    EXPECT_TRUE(TouchControls::shown());
}

// Quads drawn this frame with a texture of that name, as their centres in GUI pixels.
std::vector<Vector2> drawn(host::World& world, const std::string& texture) {
    std::vector<Vector2> out;
    const auto& list = world.service<host::GuiDrawList>();
    // Batches are told apart by texture name, and one without a texture is passed over before its
    // name is read.
    for (const auto& b : list.batches) {
        if (!b.texture || b.texture->name != texture) continue;
        // A quad takes six indices, two triangles. Its first and third vertices are opposite
        // corners, so their mean is the centre; the bound keeps a partial quad from being read.
        for (uint32_t i = b.firstIndex; i + 5 < b.firstIndex + b.indexCount; i += 6) {
            const Vector2 a = list.vertices[list.indices[i]].position,
                          c = list.vertices[list.indices[i + 2]].position;
            out.push_back((a + c) * 0.5f);
        }
    }
    return out;
}

TEST_F(TouchKit, DrawnOnlyWhileShownAndTheKnobUnderTheFinger) {
    // The GUI is set up in this test alone; the others read control values and need no drawing.
    host::registerGuiTypes();
    host::GuiModule::of(world);
    step();
    EXPECT_TRUE(drawn(world, "touch ring").empty()) << "hidden on a desktop without touches";
    EXPECT_TRUE(drawn(world, "touch button").empty());

    TouchControls::of(world).setAlwaysShown(true);
    step();
    EXPECT_EQ(drawn(world, "touch button").size(), 18u)
        << "nine slices each of the pad's and the button's panels";
    ASSERT_EQ(drawn(world, "touch ring").size(), 2u) << "the stick's base and knob";
    EXPECT_NEAR(drawn(world, "touch ring")[0].x, 150, 0.5f) << "the base at rest";
    // A resting centre 150 px above the bottom is 350 px below the top.
    EXPECT_NEAR(drawn(world, "touch ring")[0].y, 500 - 150, 0.5f);

    scripted.touchBegin(0, {200, 200});
    step();
    scripted.touchMove(0, {220, 230});
    step();
    const auto rings = drawn(world, "touch ring");
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(rings[0].x, 200, 0.5f) << "the base came to where the finger landed";
    // The finger is about 36 px from the base, within the 50 px radius, so the knob can sit right
    // under it.
    EXPECT_NEAR(rings[1].x, 220, 0.5f) << "the knob under the finger";
    EXPECT_NEAR(rings[1].y, 500 - 230, 0.5f);
}

TEST_F(TouchKit, AKeptLayoutOutlivesASceneLoadAndTheScenesOwnDoesNot) {
    host::GameObject& kept = host::GameObject::Create("kept layout");
    auto& keptStick = kept.AddComponent<host::TouchJoystick>();
    // The fixture's stick already answers to Joystick0, so this one needs a name of its own.
    keptStick.controlName = "Joystick1";
    host::DontDestroyOnLoad(kept);
    step();
    world.unloadScene();
    step();
    EXPECT_EQ(TouchControls::of(world).find("Joystick0"), nullptr) << "the scene's stick went with it";
    EXPECT_EQ(TouchControls::of(world).find("Joystick1"), &keptStick);
}

TEST_F(TouchKit, UnknownControlReadsZeroAndIsReportedOnce) {
    EXPECT_EQ(axis("Joystick9", "Horizontal"), 0);
    // A second axis of the same missing control: the report is tied to the control's name, so it
    // must not come again.
    EXPECT_EQ(axis("Joystick9", "Vertical"), 0);
    int warnings = 0;
    for (const auto& l : host::log::captured())
        warnings += l.text.find("\"Joystick9\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    stick.setEnabled(false);
    // Looked up without a frame in between, so disabling takes the control out immediately.
    EXPECT_EQ(TouchControls::of(world).find("Joystick0"), nullptr) << "a disabled control is not read";
}

} // namespace

namespace {

TEST(TouchSensorTest, ReadingsBecomeTiltAlongGravityInG) {
    struct Case {
        float reading[3];
        host::Vector3 tilt;
    };
    const float g = 9.80665f;
    // At rest the sensor reads the push that holds the device up, so the tilt is the reading
    // divided by g with its sign turned: (0, 0, g) becomes (0, 0, -1), and -0.5 g on x becomes
    // 0.5.
    const Case cases[] = {
        {{0, 0, g}, {0, 0, -1}},                          // lying flat, screen up
        {{0, g, 0}, {0, -1, 0}},                          // standing on its bottom edge
        {{-g * 0.5f, 0, g * 0.866f}, {0.5f, 0, -0.866f}}, // right edge tipped down
    };
    for (const Case& c : cases) {
        const host::Vector3 t = host::TouchSensor::toTilt(c.reading);
        EXPECT_NEAR(t.x, c.tilt.x, 1e-4f);
        EXPECT_NEAR(t.y, c.tilt.y, 1e-4f);
        EXPECT_NEAR(t.z, c.tilt.z, 1e-4f);
    }
}

} // namespace
