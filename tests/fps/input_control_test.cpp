/*
 * Drives the player's input component one frame at a time with scripted keys, mouse, pad and
 * touches, and checks the axes and flags it publishes. A test changes the scripted devices, runs a
 * frame and reads the component's public fields, so the values seen come from the latest poll.
 * Whether a finger is down decides which source moves, fires and zooms, so a test lifts the finger
 * and runs a frame before it expects desktop behaviour again. The fixture replaces the touch stick
 * and look pad with controls of fixed axes; the last test uses the kit's own in a separate world.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fps/input_control.h"
#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/kits/touch/touch_controls.h"
#include "host/kits/touch/touch_joystick.h"
#include "host/kits/touch/touch_pad.h"

namespace {

using game::InputControl;
using host::KeyCode;
using host::PadAxis;
using host::PadButton;
using host::Vector2;

constexpr double kFrame = 1.0 / 60;

// An on-screen control whose axes the test sets, standing in for the kit's stick and pad.
class FixedControl : public host::TouchControl {
public:
    static constexpr const char* typeName = "FixedControl";
    static void Reflect(host::TypeBuilder<FixedControl>&) {}
    float x = 0, y = 0;
    // The axis names this control answers to. The fixture renames them on the look pad, since with
    // the defaults both controls would answer for "Horizontal" and "Vertical".
    const char* xName = "Horizontal";
    const char* yName = "Vertical";
    // Touches are ignored, so touchDown() changes only whether the screen counts as touched and
    // never the axes a test has set.
    void track(const std::vector<const host::Touch*>&) override {}
    // Comparing a string_view with a C string compares characters, not addresses, so equal names
    // match wherever they are stored. Any other name reads as 0.
    float axis(std::string_view name) const override { return name == xName ? x : name == yName ? y : 0; }
};

// The player's input on the game's own input map, a pad, and the touch kit's stick and pad.
class InputControlTest : public ::testing::Test {
protected:
    // The members are built by now, but no frame has run yet: both controls carry their final
    // names and axes before the input component is first polled.
    InputControlTest() {
        stick.controlName = "Joystick0";
        pad.controlName = "Touchpad0";
        pad.xName = "Mouse X";
        pad.yName = "Mouse Y";
        scripted.padConnect(0);
        world.frames(4, kFrame); // settles the smoothed frame time at 1/60
    }
    // Neither helper runs a frame, so a touch or lift shows up only after the next step(). Both
    // use finger 5, so the end matches the begin.
    void touchDown() { scripted.touchBegin(5, {1000, 300}); }
    void touchUp() { scripted.touchEnd(5, {1000, 300}); }
    void step() { world.frame(kFrame); }

    // Members are built in this order and destroyed in reverse: the world has to come first,
    // because the input module and the scripted devices are made from it and the objects are
    // created after it.
    host::World world;
    host::InputModule& module = host::InputModule::of(world);
    host::ScriptedInput scripted{world};
    host::GameObject& player = host::GameObject::Create("Player");
    InputControl& input = player.AddComponent<InputControl>();
    host::GameObject& layout = host::GameObject::Create("touch layout");
    FixedControl& stick = layout.AddComponent<FixedControl>();
    FixedControl& pad = layout.AddComponent<FixedControl>();
};

TEST_F(InputControlTest, RadialDeadZoneStretchesTheRestBackToFull) {
    struct Case {
        Vector2 stick, expected;
    };
    // The values fit a dead zone of 0.25 on the stick's length, with the rest stretched linearly:
    // (0.625 - 0.25) / 0.75 = 0.5. Direction is kept, so (0.375, 0.5) becomes 0.5 * (0.6, 0.8) =
    // (0.3, 0.4); treating each axis by itself would give about (0.17, 0.33).
    const Case cases[] = {
        {{0.2f, 0}, {0, 0}},
        {{0.625f, 0}, {0.5f, 0}},
        {{1, 0}, {1, 0}},
        {{0, -0.625f}, {0, -0.5f}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},
        {{0.15f, 0.15f}, {0, 0}},
        {{0.375f, 0.5f}, {0.3f, 0.4f}}, // length 0.625 along (0.6, 0.8)
    };
    for (const Case& c : cases) {
        Vector2 out = input.applyDeadzone(c.stick);
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(InputControlTest, PadStickMovesWithoutTouchesAndTheTouchStickWithThem) {
    struct Case {
        bool touched;
        float padX, touchX;
        float expected;
    };
    // Both sources are set to different values where it matters: the untouched case with touchX
    // 0.8 still yields the pad's -1, and the touched one with padX 1 yields 0. The touch stick
    // goes through the same dead zone, 0.625 again giving 0.5.
    const Case cases[] = {
        {false, 0.2f, 0, 0}, {false, 0.625f, 0, 0.5f}, {false, 1, 0, 1},  {false, -1, 0.8f, -1},
        {true, 1, 0.2f, 0},  {true, 1, 0.625f, 0.5f},  {true, 0, -1, -1},
    };
    for (const Case& c : cases) {
        if (c.touched) touchDown();
        scripted.padAxis(0, PadAxis::LeftX, c.padX);
        stick.x = c.touchX;
        step();
        EXPECT_NEAR(input.moveX, c.expected, 1e-5f) << "touched " << c.touched << " pad " << c.padX;
        // The commas keep all three calls under the if. The frames after the lift let the release
        // be handled before the next case puts the same finger down again.
        if (c.touched) touchUp(), step(), step();
    }
}

TEST_F(InputControlTest, DirectionButtonsCancelEachOther) {
    struct Case {
        std::vector<KeyCode> held;
        float x, y;
    };
    // Opposite keys sum to 0 while the other axis keeps working, as in W, S and D. The arrow-key
    // diagonal stays at -1 and 1 and is not scaled down to unit length.
    const Case cases[] = {
        {{KeyCode::A}, -1, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::S}, 0, -1},
        {{KeyCode::W, KeyCode::S, KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow, KeyCode::UpArrow}, -1, 1},
    };
    for (const Case& c : cases) {
        // All keys go down before the frame runs, so the poll sees the whole combination at once
        // and no single key first.
        for (KeyCode k : c.held)
            scripted.pressKey(k);
        step();
        EXPECT_EQ(input.moveXButton, c.x);
        EXPECT_EQ(input.moveYButton, c.y);
        EXPECT_FLOAT_EQ(input.moveX, c.x) << "without touches the buttons move";
        EXPECT_FLOAT_EQ(input.moveY, c.y);
        for (KeyCode k : c.held)
            scripted.releaseKey(k);
        // A frame with the keys up, so the next case does not start with this one's keys still
        // held.
        step();
    }
    scripted.pressKey(KeyCode::D);
    touchDown();
    step();
    // The button axis still reports the held D key; it is only left out of moveX while a finger is
    // down.
    EXPECT_EQ(input.moveXButton, 1);
    EXPECT_EQ(input.moveX, 0) << "on a touch screen only the stick moves";
}

TEST_F(InputControlTest, AccelerateInputIsAQuarterOfTheSquarePerFrameAt60) {
    struct Case {
        float in, out;
    };
    // At 60 frames a second the result is the square of the input with its sign kept: 0.5 gives
    // 0.25 and -0.5 gives -0.25. This relies on the fixture having settled the smoothed frame time
    // at 1/60.
    for (Case c : {Case{0.5f, 0.25f}, Case{-0.5f, -0.25f}, Case{1, 1}, Case{0.25f, 0.0625f}, Case{0, 0}})
        EXPECT_NEAR(InputControl::AccelerateInput(c.in), c.out, 1e-5f) << c.in;
    // Thirty frames bring the smoothed frame time close to 1/30. The result scales with it, so 0.5
    // now gives 0.25 * 2 = 0.5; the wider tolerance allows for what smoothing is left.
    world.frames(30, 1.0 / 30); // a slower frame rate turns as fast per second
    EXPECT_NEAR(InputControl::AccelerateInput(0.5f), 0.5f, 1e-3f);
}

TEST_F(InputControlTest, LookAddsThePadOrMouseToTheShapedLookStick) {
    touchDown();
    pad.x = 2.5f;
    pad.y = -1;
    scripted.padAxis(0, PadAxis::RightX, 0.625f); // 0.5 after the dead zone
    step();
    // The touch pad's 2.5 is added as it is, with neither dead zone nor squaring. The right
    // stick's 0.5 is squared to 0.25, for 2.75 in all.
    EXPECT_NEAR(input.lookX, 2.5f + 0.25f, 1e-4f);
    EXPECT_NEAR(input.lookY, -1, 1e-4f);

    // Lifted, with the stick back at rest: nothing is left turning the view.
    touchUp();
    scripted.padAxis(0, PadAxis::RightX, 0);
    step();
    step();
    // pad.x still holds 2.5, so an exact 0 also shows that the look pad is not read once the
    // finger is up.
    EXPECT_EQ(input.lookX, 0);

    scripted.mouseMoveBy({40, -20});
    step();
    // Mouse motion is only scaled, not squared like the stick: 40 gives 4 and -20 gives -2.
    EXPECT_NEAR(input.lookX, 40 * 0.1f, 1e-4f) << "the raw mouse axis of the map";
    EXPECT_NEAR(input.lookY, -20 * 0.1f, 1e-4f);
}

// A player with only a pad turns with its right stick: it is read whether or not the screen is
// touched, turns while it is held over and stops when it is let go.
TEST_F(InputControlTest, ThePadsLookStickTurnsWithOrWithoutTouches) {
    struct Case {
        const char* what;
        bool touched;
    };
    for (const Case& c : {Case{"no touches", false}, Case{"a finger down", true}}) {
        SCOPED_TRACE(c.what);
        if (c.touched) touchDown();
        step();
        scripted.padAxis(0, PadAxis::RightX, 1).padAxis(0, PadAxis::RightY, -0.625f);
        // The stick is set once and then left alone, so a look that worked only in the frame of
        // the change would fail on the second pass.
        for (int i = 0; i < 3; ++i) {
            step();
            EXPECT_GT(input.stickLook().x, 0.5f) << "held, frame " << i;
            EXPECT_GT(input.lookX, 0);
            EXPECT_LT(input.lookY, 0) << "the stick pulled back looks down";
        }
        scripted.padAxis(0, PadAxis::RightX, 0).padAxis(0, PadAxis::RightY, 0);
        step();
        // At rest the look has to be exactly 0 in the very next frame, with nothing carried over
        // from the held frames.
        EXPECT_EQ(input.stickLook().x, 0);
        EXPECT_EQ(input.lookX, 0);
        EXPECT_EQ(input.lookY, 0);
        if (c.touched) touchUp(), step();
    }
}

// Each step: what happens, then the expected fireHold.
TEST_F(InputControlTest, FireFollowsTheTriggerTheButtonAndTheOnScreenCalls) {
    // One act is carried out per frame. Nothing runs a frame without any change, to check that a
    // state holds by itself.
    enum Act { Touch, Lift, KeyDown, KeyUp, TriggerPull, TriggerRest, CallFire, CallNotFire, Nothing };
    struct Case {
        const char* what;
        std::vector<std::pair<Act, bool>> steps;
    };
    // Fire() sets a hold that neither mouse events on a touch screen nor lifting the finger
    // clears. After the lift the mouse button is up on each frame, yet fireHold stays true, so an
    // idle button must not overwrite it; NotFire() ends it.
    const Case cases[] = {
        {"desktop button", {{KeyDown, true}, {Nothing, true}, {KeyUp, false}, {Nothing, false}}},
        {"touch screen ignores the button",
         {{Touch, false},
          {KeyDown, false},
          {KeyUp, false},
          {CallFire, true},
          {KeyDown, true},
          {KeyUp, true},
          {CallNotFire, false},
          {Lift, false}}},
        {"on-screen fire kept after the finger lifts",
         {{Touch, false}, {CallFire, true}, {Lift, true}, {Nothing, true}}},
        {"pad trigger", {{TriggerPull, true}, {Nothing, true}, {TriggerRest, false}, {Nothing, false}}},
        {"trigger also on a touch screen",
         {{Touch, false}, {TriggerPull, true}, {TriggerRest, false}, {Lift, false}}},
    };
    for (const Case& c : cases) {
        // The on-screen fire case ends with fireHold still true, so without this call the pad
        // trigger case would begin already firing.
        input.NotFire();
        for (auto [act, expected] : c.steps) {
            switch (act) {
            case Touch:
                touchDown();
                break;
            case Lift:
                touchUp();
                break;
            case KeyDown:
                scripted.pressKey(KeyCode::Mouse0);
                break;
            case KeyUp:
                scripted.releaseKey(KeyCode::Mouse0);
                break;
            case TriggerPull:
                // A trigger is an axis, not a button; 0.6 is enough to count as pulled.
                scripted.padAxis(0, PadAxis::RightTrigger, 0.6f);
                break;
            case TriggerRest:
                scripted.padAxis(0, PadAxis::RightTrigger, 0);
                break;
            case CallFire:
                input.Fire();
                break;
            case CallNotFire:
                input.NotFire();
                break;
            case Nothing:
                break;
            }
            // The frame also runs after Fire() and NotFire(), so what is checked is the flag that
            // survived a poll, not just the one the call wrote.
            step();
            EXPECT_EQ(input.fireHold, expected) << c.what << ", step " << int(act);
        }
        step();
    }
}

TEST_F(InputControlTest, ZoomFollowsTheSameRules) {
    scripted.pressKey(KeyCode::Mouse1);
    step();
    EXPECT_TRUE(input.zoomHold);
    scripted.releaseKey(KeyCode::Mouse1);
    step();
    EXPECT_FALSE(input.zoomHold);
    // The finger stays down for the rest of this test, so from here on only zoomIn() and the pad
    // can start a zoom.
    touchDown();
    scripted.pressKey(KeyCode::Z);
    step();
    EXPECT_FALSE(input.zoomHold) << "the key does nothing on a touch screen";
    input.zoomIn();
    step();
    EXPECT_TRUE(input.zoomHold);
    scripted.padAxis(0, PadAxis::LeftTrigger, 0.9f);
    step();
    EXPECT_TRUE(input.zoomHold);
    EXPECT_FALSE(input.fireHold) << "the left trigger zooms, it does not fire";
}

TEST_F(InputControlTest, PadDirectionPressesOnlyInTheFirstFrame) {
    struct Case {
        PadButton button;
        // Pointers to members let one row name its flags; input.*c.hold then reads that flag from
        // the live component.
        bool InputControl::*hold;
        bool InputControl::*press;
        bool InputControl::*oppositeHold;
    };
    const Case cases[] = {
        {PadButton::DpadRight, &InputControl::xboxDpadRightHold, &InputControl::xboxDpadRightPress,
         &InputControl::xboxDpadLeftHold},
        {PadButton::DpadLeft, &InputControl::xboxDpadLeftHold, &InputControl::xboxDpadLeftPress,
         &InputControl::xboxDpadRightHold},
        {PadButton::DpadUp, &InputControl::xboxDpadUpHold, &InputControl::xboxDpadUpPress,
         &InputControl::xboxDpadDownHold},
        {PadButton::DpadDown, &InputControl::xboxDpadDownHold, &InputControl::xboxDpadDownPress,
         &InputControl::xboxDpadUpHold},
    };
    for (const Case& c : cases) {
        std::vector<bool> presses, holds;
        // Appends both flags as they stand after the latest frame, so entry i of each list belongs
        // to the i-th recorded frame.
        auto record = [&] { presses.push_back(input.*c.press), holds.push_back(input.*c.hold); };
        scripted.padButton(0, c.button, true);
        for (int i = 0; i < 3; ++i)
            step(), record();
        EXPECT_FALSE(input.*c.oppositeHold);
        scripted.padButton(0, c.button, false);
        step(), record();
        scripted.padButton(0, c.button, true);
        step(), record();
        scripted.padButton(0, c.button, false);
        step();
        // Three frames held, one released, one held again: the press is true in frames 1 and 5
        // only, while the hold is false just in frame 4.
        EXPECT_EQ(presses, (std::vector<bool>{true, false, false, false, true})) << int(c.button);
        EXPECT_EQ(holds, (std::vector<bool>{true, true, true, false, true})) << int(c.button);
    }
    // Straight from left to right: a fresh press on the right, the left press gone.
    scripted.padButton(0, PadButton::DpadLeft, true);
    step();
    // Both changes fall into the same frame, so the pad never reads as centred in between. The
    // right press appears only if each direction is compared with its own previous state.
    scripted.padButton(0, PadButton::DpadLeft, false).padButton(0, PadButton::DpadRight, true);
    step();
    EXPECT_TRUE(input.xboxDpadRightPress);
    EXPECT_FALSE(input.xboxDpadLeftPress);
    EXPECT_FALSE(input.xboxDpadLeftHold);
}

// Every named input of the map reaches its flag: a press flag for one frame, a hold flag while held.
TEST_F(InputControlTest, NamedButtonsReachTheirFlags) {
    struct Case {
        KeyCode key;
        bool host::FpsInput::*flag;
        bool press; // else a hold
    };
    using F = host::FpsInput;
    // Space and V appear twice because one key can feed both a press and a hold flag. Pad buttons
    // are turned into key codes, so the loop can press them just like keys.
    const Case cases[] = {
        {KeyCode::R, &F::reloadPress, true},
        {KeyCode::B, &F::fireModePress, true},
        {KeyCode::Space, &F::jumpPress, true},
        {KeyCode::Space, &F::jumpHold, false},
        {KeyCode::C, &F::crouchHold, false},
        {KeyCode::X, &F::proneHold, false},
        {KeyCode::LeftShift, &F::sprintHold, false},
        {KeyCode::Q, &F::leanLeftHold, false},
        {KeyCode::E, &F::leanRightHold, false},
        {KeyCode::F, &F::useHold, false},
        {KeyCode::H, &F::holsterPress, true},
        {KeyCode::G, &F::dropPress, true},
        {KeyCode::T, &F::bulletTimePress, true},
        {KeyCode::V, &F::moveHold, false},
        {KeyCode::V, &F::movePress, true},
        {KeyCode::Y, &F::throwHold, false},
        {KeyCode::Escape, &F::pausePress, true},
        {KeyCode::Backspace, &F::restartHold, false},
        {KeyCode::Period, &F::selectNextPress, true},
        {KeyCode::Comma, &F::selectPrevPress, true},
        {KeyCode::Alpha1, &F::selectWeap1Press, true},
        {KeyCode::Alpha5, &F::selectWeap5Press, true},
        {KeyCode::Alpha9, &F::selectWeap9Press, true},
        {KeyCode::Alpha0, &F::selectWeap0Press, true},
        {host::keyOfPadButton(PadButton::A), &F::jumpPress, true},
        {host::keyOfPadButton(PadButton::DpadLeft), &F::leanLeftHold, false},
        {host::keyOfPadButton(PadButton::DpadUp), &F::bulletTimePress, true},
        {host::keyOfPadButton(PadButton::Guide), &F::dropPress, true},
        {host::keyOfPadButton(PadButton::Y), &F::moveHold, false},
    };
    for (const Case& c : cases) {
        scripted.pressKey(c.key);
        step();
        EXPECT_TRUE(input.*c.flag) << host::keyCodeName(c.key);
        step();
        // In the second frame held, a press flag has dropped again and a hold flag is still set,
        // which is exactly !c.press.
        EXPECT_EQ(input.*c.flag, !c.press) << host::keyCodeName(c.key) << " held on";
        scripted.releaseKey(c.key);
        step();
        EXPECT_FALSE(input.*c.flag) << host::keyCodeName(c.key) << " released";
    }
}

TEST_F(InputControlTest, OnScreenEntryPoints) {
    input.ReloadFromBtn();
    step();
    EXPECT_TRUE(input.ReloadBtn) << "kept until the button lets go";
    input.ReloadFromBtnUp();
    // No frame runs in between: the release call clears the flag at once.
    EXPECT_FALSE(input.ReloadBtn);

    input.useHoldItem();
    // Read before the next frame on purpose, since the poll replaces the value that the call
    // wrote.
    EXPECT_TRUE(input.useHold);
    step();
    EXPECT_FALSE(input.useHold) << "the \"Use\" input overwrites it at the next poll";

    // The message is delivered during the call, so fireHold is checked without running a frame.
    player.SendMessage("Fire");
    EXPECT_TRUE(input.fireHold) << "callable by name from a button";
    player.SendMessage("NotFire");
    EXPECT_FALSE(input.fireHold);
}

TEST_F(InputControlTest, ScrollWheel) {
    scripted.scroll(2);
    step();
    // Two notches give 0.2, that is 0.1 a notch. The value is the motion of one frame, so it is
    // back at 0 in the next.
    EXPECT_NEAR(input.mouseWheel, 0.2f, 1e-5f);
    step();
    EXPECT_EQ(input.mouseWheel, 0);
}

// The kit's own stick and look pad, under their default names, reach the player's input.
TEST(InputControlOnTheTouchKit, DefaultStickAndPadSteerAndTurn) {
    host::World world;
    host::InputModule::of(world);
    host::ScriptedInput scripted{world};
    host::Screen::setSize(1000, 500);
    auto& input = host::GameObject::Create("Player").AddComponent<InputControl>();
    host::GameObject& layout = host::GameObject::Create("Touch layout");
    auto& stick = layout.AddComponent<host::TouchJoystick>();
    layout.AddComponent<host::TouchPad>();
    world.frame(kFrame);
    // The radius is asked of the stick itself, so the move below is a full deflection whatever
    // size it has on this screen.
    const float r = stick.radius();
    // One finger goes down on each side of the 1000-wide screen, and a frame runs before they
    // move, so the moves are measured from where each finger landed.
    scripted.touchBegin(0, {150, 150}).touchBegin(1, {800, 250});
    world.frame(kFrame);
    scripted.touchMove(0, {150 + r, 150}).touchMove(1, {830, 250});
    world.frame(kFrame);
    EXPECT_NEAR(input.moveX, 1, 1e-5f) << "full deflection to the right";
    EXPECT_NEAR(input.moveY, 0, 1e-5f);
    // Finger 1 moved 30 to the right, giving 3; finger 0 moved in the same frame and must not add
    // to the look.
    EXPECT_NEAR(input.lookX, 30 * 0.1f, 1e-4f) << "the pad's motion";
}

} // namespace
