/*
 * Queues key, mouse, touch, pad and tilt events and checks what the game reads back through Input
 * and the event queue. The tests follow one rhythm: queue events on scripted, step the world with
 * world.frame, then read. Down and up states belong to the frame that took the event, while held
 * states last until a release, so moving a read across a frame step changes its answer. The
 * fixture supplies a new world for each test; the key name test at the end needs none.
 */
#include "host/input/input_events.h"
#include "tests/host/input/input_test_support.h"

namespace {

using host::Input;
using host::InputEventType;
using host::KeyCode;
using inputtest::frame;

class KeysTest : public inputtest::InputFixture {};

TEST_F(KeysTest, KeyDownLastsOneFrameAndKeyUpLikewise) {
    scripted.pressKey(KeyCode::Space);
    world.frame(frame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // No input map is loaded here, so "Jump" on Space comes from the bindings the module starts
    // with.
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    world.frame(frame);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "down is for one frame only";
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    scripted.releaseKey(KeyCode::Space);
    world.frame(frame);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    world.frame(frame);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(KeysTest, PressAndReleaseWithinOneFrameIsStillSeen) {
    // Both edges must show although the key is up again when the frame is read; comparing only the
    // held state between frames would miss such a tap.
    scripted.pressKey(KeyCode::Escape).releaseKey(KeyCode::Escape);
    world.frame(frame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(KeysTest, RepeatedDownDoesNotPressAgain) {
    scripted.pressKey(KeyCode::A);
    world.frame(frame);
    // A second down without a release between, as a keyboard's auto-repeat sends, must leave the
    // key held and give no new edge.
    scripted.pressKey(KeyCode::A);
    world.frame(frame);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(KeysTest, EventsQueuedForAFrameWaitForIt) {
    // at(3) holds what follows for frame 3 and now() ends that; without now() the tap below would
    // wait for frame 3 too.
    scripted.at(3).pressKey(KeyCode::F1).now();
    // A tap takes two frames: down is read in the first and up in the second.
    scripted.tapKey(KeyCode::LeftControl);
    world.frame(frame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetButton("Fire"));
    world.frame(frame);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
    EXPECT_FALSE(Input::GetKey(KeyCode::F1));
    world.frame(frame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
}

TEST_F(KeysTest, MouseButtonsPositionAndScroll) {
    scripted.mouseMove({100, 200}).mouseDown(1).scroll(2);
    world.frame(frame);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), host::Vector3(100, 200, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), host::Vector2(0, 2));
    // The axis scales the wheel: 2 steps read as 0.2, while mouseScrollDelta keeps the raw 2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Scroll Wheel"), 0.2f);
    world.frame(frame);
    EXPECT_EQ(Input::mouseScrollDelta(), host::Vector2(0, 0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "out of range reads as not held";
}

TEST_F(KeysTest, EventQueueHoldsThisFramesPointerAndKeyEventsInOrder) {
    scripted.mouseMove({10, 20})
        .mouseDown(0)
        .pressKey(KeyCode::Return)
        .touchBegin(2, {50, 60})
        .mouseUp(0)
        .typeText("ok");
    world.frame(frame);
    const auto& q = world.service<host::InputEventQueue>();
    // Six calls give six events, kept in one order across mouse, keys, touch and text. The
    // indexing below relies on this count.
    ASSERT_EQ(q.events.size(), 6u);
    EXPECT_EQ(q.events[0].type, InputEventType::PointerMove);
    EXPECT_EQ(q.events[1].type, InputEventType::PointerDown);
    // -1 marks the mouse; a touch carries its own finger number, as the 2 below.
    EXPECT_EQ(q.events[1].fingerId, -1);
    EXPECT_EQ(q.events[2].type, InputEventType::KeyDown);
    EXPECT_EQ(q.events[2].keyCode, int(KeyCode::Return));
    EXPECT_EQ(q.events[3].type, InputEventType::PointerDown);
    EXPECT_EQ(q.events[3].fingerId, 2);
    EXPECT_EQ(q.events[3].position, host::Vector2(50, 60));
    EXPECT_EQ(q.events[4].type, InputEventType::PointerUp);
    EXPECT_EQ(q.events[5].text, "ok");
    EXPECT_TRUE(q.pointerHeld) << "finger 2 is still down";
    EXPECT_EQ(Input::inputString(), "ok");
    world.frame(frame);
    // q refers to the world's own queue, so it shows the new frame without being fetched again.
    EXPECT_TRUE(q.events.empty());
}

TEST_F(KeysTest, TouchMouseTurnsTheLeftButtonIntoOneFinger) {
    module.setTouchMouse(true);
    scripted.mouseMove({30, 40}).mouseDown(0);
    world.frame(frame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, host::TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the left button is a finger now";
    scripted.mouseMove({35, 40});
    world.frame(frame);
    EXPECT_EQ(Input::GetTouch(0).phase, host::TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, host::Vector2(5, 0));
    scripted.mouseUp(0).mouseDown(1);
    world.frame(frame);
    EXPECT_EQ(Input::GetTouch(0).phase, host::TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButton(1)) << "other buttons stay mouse buttons";
}

TEST_F(KeysTest, GamePadsPlugInAndOut) {
    // The connect has to come first: axis and button events for a pad that is not connected are
    // ignored, as the end of this test shows.
    scripted.padConnect(7, "Test pad")
        .padAxis(7, host::PadAxis::LeftX, 0.6f)
        .padButton(7, host::PadButton::A, true);
    world.frame(frame);
    EXPECT_EQ(Input::GetJoystickNames(), std::vector<std::string>{"Test pad"});
    EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move X"), 0.6f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
    scripted.padButton(7, host::PadButton::DpadRight, true);
    world.frame(frame);
    // The D-pad arrives as a button but is read as an axis, with right as 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Xbox Dpad X"), 1.0f);
    scripted.padDisconnect(7);
    world.frame(frame);
    EXPECT_TRUE(Input::GetJoystickNames().empty());
    EXPECT_EQ(Input::GetAxis("Joystick Move X"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Jump")) << "an unplugged pad lets go of its buttons";
    scripted.padAxis(7, host::PadAxis::LeftX, 1).padButton(7, host::PadButton::B, true); // a pad that is gone
    world.frame(frame);
    EXPECT_EQ(Input::GetAxis("Joystick Move X"), 0.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton1));
}

TEST_F(KeysTest, TiltIsTheLastReading) {
    // Before any reading the value is (0, 0, -1), not zero.
    EXPECT_EQ(Input::acceleration(), host::Vector3(0, 0, -1));
    scripted.tilt({0.2f, -0.1f, -0.97f}).tilt({0.3f, 0, -0.95f});
    world.frame(frame);
    EXPECT_EQ(Input::acceleration(), host::Vector3(0.3f, 0, -0.95f));
}

TEST(KeyCodeNames, RoundTripAndAliases) {
    // Codes without a name are passed over, so gaps in the numbering are allowed, but a code that
    // has a name must be found again by it.
    for (int c = 1; c < host::keyCodeLimit; ++c) {
        auto name = host::keyCodeName(KeyCode(c));
        if (name.empty()) continue;
        EXPECT_EQ(host::keyCodeFromName(name), KeyCode(c)) << name;
    }
    EXPECT_EQ(host::keyCodeFromName("PadStart"), KeyCode::JoystickButton6);
    EXPECT_EQ(host::keyCodeFromName("Alpha7"), KeyCode::Alpha7);
    EXPECT_EQ(host::keyCodeFromName("F12"), KeyCode::F12);
    // Names are matched by case: "Space" is a key, "space" is not.
    EXPECT_FALSE(host::keyCodeFromName("space"));
}

} // namespace
