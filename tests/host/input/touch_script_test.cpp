/*
 * Checks touch phases, tap counts, faulty script lines, and that a recorded run replays to the
 * same trace. Input comes from script files or from calls on scripted, and takes effect as the
 * world is stepped; frames count from 1. For the replay, InputProbe emits what it reads in each
 * Update, runAndTrace steps a world and collects those entries, and the test compares a live world
 * with a second one fed only by the recording.
 */
#include <fstream>
#include <sstream>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/trace.h"
#include "tests/host/input/input_test_support.h"

namespace {

using host::Input;
using host::TouchPhase;
using inputtest::frame;

class TouchScriptTest : public inputtest::InputFixture {};

TEST_F(TouchScriptTest, TouchPhasesFromAScriptFile) {
    auto file =
        tempFile("touches.jsonl", R"({"frame": 2, "type": "touch_begin", "finger": 0, "x": 100, "y": 50}
{"frame": 4, "type": "touch_move", "finger": 0, "x": 120, "y": 40}
{"frame": 4, "type": "touch_begin", "finger": 1, "x": 900, "y": 300}
{"frame": 5, "type": "touch_end", "finger": 0, "x": 120, "y": 40}
{"frame": 5, "type": "touch_cancel", "finger": 1, "x": 900, "y": 300}
)");
    ASSERT_TRUE(module.playScript(file));
    std::vector<std::vector<TouchPhase>> seen;
    for (int f = 1; f <= 6; ++f) {
        world.frame(frame);
        std::vector<TouchPhase> phases;
        for (const auto& t : Input::touches())
            phases.push_back(t.phase);
        seen.push_back(phases);
        if (f == 4) {
            ASSERT_EQ(Input::touchCount(), 2);
            // From (100, 50) to (120, 40) is 20 to the right and 10 down.
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, host::Vector2(20, -10));
            // The finger began in frame 2 and did not change in frame 3, so the time spans both
            // steps up to frame 4.
            EXPECT_NEAR(Input::GetTouch(0).deltaTime, 2 * frame, 1e-6)
                << "since it last changed, two frames ago";
            EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
        }
    }
    using P = TouchPhase;
    // Frame 3 has no script line, yet the finger is listed as stationary. Ended and canceled
    // touches stay listed for the frame they finish in and are gone in the next.
    EXPECT_EQ(seen, (std::vector<std::vector<P>>{
                        {}, {P::Began}, {P::Stationary}, {P::Moved, P::Began}, {P::Ended, P::Canceled}, {}}));
}

TEST_F(TouchScriptTest, BeganAndEndedInOneFrameIsSeenInTwo) {
    // Unlike a key, which shows both edges in one frame, a touch has a single phase at a time, so
    // its end is held back to the next frame.
    scripted.touchBegin(3, {10, 10}).touchEnd(3, {10, 10});
    world.frame(frame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.frame(frame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.frame(frame);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchScriptTest, QuickTapsAtOnePlaceCountUp) {
    for (int tap = 1; tap <= 3; ++tap) {
        scripted.touchBegin(0, {200, 200});
        world.frame(frame);
        EXPECT_EQ(Input::GetTouch(0).tapCount, tap);
        scripted.touchEnd(0, {200, 200});
        // The first frame shows the end and the second clears the finger. The next tap so begins
        // three frames, or 0.05 s, after the last one, close enough to count up.
        world.frames(2, frame);
    }
    world.frames(30, frame); // half a second later: a new tap
    scripted.touchBegin(0, {200, 200});
    world.frame(frame);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(TouchScriptTest, BadScriptLinesAreSkippedWithTheirLineNumber) {
    auto file = tempFile("bad.jsonl", R"({"frame": 1, "type": "key_down", "key": "Space"}
not json
{"frame": 1, "type": "key_down", "key": "Spacebar"}
{"type": "key_down", "key": "Q"}
{"time": 0.05, "type": "key_down", "key": "E"}
)");
    ASSERT_TRUE(module.playScript(file));
    EXPECT_EQ(warningsContaining(":2:"), 1);
    EXPECT_EQ(warningsContaining(":3:"), 1);
    EXPECT_EQ(warningsContaining(":4:"), 1);
    world.frame(frame);
    EXPECT_TRUE(Input::GetKeyDown(host::KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(host::KeyCode::E));
    // With the frame above this makes four, about 0.067 s, so the check does not hang on how 3/60
    // rounds against 0.05.
    world.frames(3, frame); // real time passes 0.05 s in the third frame
    EXPECT_TRUE(Input::GetKey(host::KeyCode::E));
    EXPECT_FALSE(module.playScript(tempFile("missing.jsonl")));
}

// Reports what it reads from the input every frame, as a behaviour of the game would act on it.
class InputProbe : public host::Behaviour {
public:
    void Update() override {
        nlohmann::json touches = nlohmann::json::array();
        for (const auto& t : Input::touches())
            touches.push_back({t.fingerId, int(t.phase), t.position.x, t.position.y, t.tapCount});
        // Held states, edges, axes and positions go into one entry, so a replay that differs in
        // any of them, even by a frame, gives an unequal entry.
        host::trace::emit("probe", {{"fire", Input::GetButton("Fire")},
                                    {"jump", Input::GetButtonDown("Jump")},
                                    {"back", Input::GetKeyDown(host::KeyCode::Escape)},
                                    {"horizontal", Input::GetAxis("Horizontal")},
                                    {"lookX", Input::GetAxisRaw("Mouse X")},
                                    {"stick", Input::GetAxis("Joystick Move X")},
                                    {"mouse", {Input::mousePosition().x, Input::mousePosition().y}},
                                    {"tilt", Input::acceleration().x},
                                    {"touches", touches}});
    }
};

// Steps the world with a probe in it and returns the probe's entries, one per frame. The capture
// is shared by all worlds, so it is cleared first; otherwise a second run would also return the
// entries of the first.
std::vector<nlohmann::json> runAndTrace(host::World& world, int frames) {
    host::trace::setCapture(true);
    host::trace::clearCaptured();
    host::GameObject::Create("Probe").AddComponent<InputProbe>();
    // Uneven steps make frame length part of what must be reproduced: frames 1, 4, 7 and so on
    // last 1/60 s, the others 1/40 s.
    for (int i = 0; i < frames; ++i)
        world.frame(i % 3 == 0 ? frame : frame * 1.5);
    auto out = host::trace::capturedOf("probe");
    host::trace::setCapture(false);
    return out;
}

TEST_F(TouchScriptTest, RecordThenReplayGivesTheSameTrace) {
    auto file = tempFile("recording.jsonl");
    std::vector<nlohmann::json> live;
    {
        host::World recorded;
        auto& input = host::InputModule::of(recorded);
        // Recording starts before the first event is queued and the first frame is run, so the
        // file covers the whole run.
        ASSERT_TRUE(input.record(file));
        host::ScriptedInput s(recorded);
        s.at(2).pressKey(host::KeyCode::D).mouseMove({300, 200});
        s.at(4).touchBegin(0, {50, 60}).padConnect(5).padAxis(5, host::PadAxis::LeftX, 0.8f);
        s.at(5).mouseMove({320, 190}).touchMove(0, {55, 66}).tilt({0.5f, 0, -0.8f});
        s.at(6).pressKey(host::KeyCode::Space).mouseDown(0).touchEnd(0, {55, 66});
        s.at(8).releaseKey(host::KeyCode::D).pressKey(host::KeyCode::Escape).mouseUp(0);
        // A touch that begins and ends in one frame and a pad that leaves with its stick at 0.8
        // put the harder cases into the recording.
        s.at(9).touchBegin(0, {55, 66}).touchEnd(0, {55, 66}).padDisconnect(5);
        live = runAndTrace(recorded, 14);
    }
    ASSERT_EQ(live.size(), 14u);
    // Index 5 is frame 6, where Space goes down. Without this check two runs that saw no input
    // would also compare equal.
    EXPECT_TRUE(live[5]["jump"].get<bool>()) << "the run did see its input";

    host::World replayed;
    ASSERT_TRUE(host::InputModule::of(replayed).playScript(file));
    auto again = runAndTrace(replayed, 14);
    ASSERT_EQ(again.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i)
        EXPECT_EQ(again[i], live[i]) << "frame " << i + 1;
    // Frame 2 was a long step and frame 4 a short one. Numbering starts at 1, so frame 0 has no
    // length.
    EXPECT_FLOAT_EQ(float(*host::InputModule::of(replayed).scriptedFrameTime(2)), float(frame * 1.5));
    EXPECT_FLOAT_EQ(float(*host::InputModule::of(replayed).scriptedFrameTime(4)), float(frame));
    EXPECT_FALSE(host::InputModule::of(replayed).scriptedFrameTime(0));
}

} // namespace
