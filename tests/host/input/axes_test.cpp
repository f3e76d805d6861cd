/*
 * Checks how named axes and buttons turn scripted keys, pad sticks and mouse motion into values,
 * first on a small map built here and then on the game's own. A test scripts some input, runs
 * world frames so that it takes effect, and then reads the result through the static Input calls.
 * Key axes carry their value from frame to frame, so the steps within a test build on each other
 * and cannot be reordered. The map content tests need no world: they parse bindings and look at
 * the diagnostics.
 */
#include "host/input/input_map.h"
#include "tests/host/input/input_test_support.h"

namespace {

using host::Input;
using host::KeyCode;
using inputtest::frame;

// A small map of its own, so the figures below do not depend on the game's tuning.
class AxesTest : public inputtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // In these nested braces a list made up of pairs that start with a string becomes a JSON
        // object, and other lists become arrays, so "axes" is an array of binding objects. Steer
        // and Snappy share the keys D and A, which lets one press compare them with and without
        // snap. "Both" is there twice, once on a key and once on a stick.
        nlohmann::json j = {
            {"axes",
             {{{"name", "Steer"},
               {"positive", "D"},
               {"negative", "A"},
               {"sensitivity", 6},
               {"gravity", 3},
               {"dead", 0.2}},
              {{"name", "Snappy"},
               {"positive", "D"},
               {"negative", "A"},
               {"sensitivity", 6},
               {"gravity", 1},
               {"snap", true}},
              {{"name", "Stick"}, {"type", "pad"}, {"axis", "leftx"}, {"dead", 0.25}, {"sensitivity", 2}},
              {{"name", "Look"}, {"type", "mouse"}, {"axis", "y"}, {"sensitivity", 0.5}, {"invert", true}},
              {{"name", "Both"}, {"positive", "W"}},
              {{"name", "Both"}, {"type", "pad"}, {"axis", "lefty"}}}}};
        host::ContentDiagnostics diag;
        // Goes after the base set-up and replaces the module's map for the whole test.
        module.setMap(host::InputMap::fromJson(j, "test_map.json", diag));
        ASSERT_TRUE(diag.ok());
    }
};

TEST_F(AxesTest, KeysRiseBySensitivityAndFallByGravityThroughTheDeadZone) {
    scripted.pressKey(KeyCode::D);
    world.frame(frame); // 6/60 = 0.1: inside the dead zone
    EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Steer"), 1.0f) << "raw skips the smoothing";
    // Three frames at 0.1 each give 0.3. Past the dead zone of 0.2 the value is reported as it
    // stands, not rescaled to start from zero.
    world.frames(2, frame);
    EXPECT_NEAR(Input::GetAxis("Steer"), 0.3f, 1e-5);
    // Thirteen frames would add up to 1.3, so this shows the cap.
    world.frames(10, frame);
    EXPECT_EQ(Input::GetAxis("Steer"), 1.0f) << "never beyond full";
    scripted.releaseKey(KeyCode::D);
    world.frame(frame);
    // Gravity 3 over one frame of 1/60 takes off 0.05.
    EXPECT_NEAR(Input::GetAxis("Steer"), 0.95f, 1e-5) << "gravity 3 per second";
    EXPECT_EQ(Input::GetAxisRaw("Steer"), 0.0f);
    // Sixteen frames since the release take off 16 × 0.05 = 0.8 in all.
    world.frames(15, frame); // 0.2 left: inside the dead zone again
    EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
}

TEST_F(AxesTest, SnapJumpsToZeroWhenTheDirectionReverses) {
    scripted.pressKey(KeyCode::D);
    world.frames(10, frame);
    EXPECT_EQ(Input::GetAxis("Snappy"), 1.0f);
    // Release and press fall in the same frame, so the direction flips without a frame at rest.
    // Snappy drops from 1 to 0 and then takes one step of 6/60, giving -0.1. Steer takes the same
    // step from where it stood, 1 - 0.1 = 0.9.
    scripted.releaseKey(KeyCode::D).pressKey(KeyCode::A);
    world.frame(frame);
    EXPECT_NEAR(Input::GetAxis("Snappy"), -0.1f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Steer"), 0.9f, 1e-5) << "without snap it only turns back at its sensitivity";
    // A is still down from the step before, so the two directions cancel and the raw value is 0.
    scripted.pressKey(KeyCode::D); // both held: no direction
    world.frame(frame);
    EXPECT_EQ(Input::GetAxisRaw("Snappy"), 0.0f);
}

TEST_F(AxesTest, PadAxesHaveADeadZoneAndSensitivity) {
    scripted.padConnect(1);
    struct Case {
        float stick, expected;
    };
    // The dead zone is tested on the stick before scaling, and its edge counts as outside: 0.24
    // reads 0, while 0.25 gives 0.25 × 2 = 0.5. A full stick gives 2, so pad axes are not capped
    // at 1 as keys are. Raw and plain readings agree because sticks are not smoothed.
    for (Case c : {Case{0.2f, 0}, Case{-0.24f, 0}, Case{0.25f, 0.5f}, Case{-0.5f, -1.0f}, Case{1.0f, 2.0f}}) {
        scripted.padAxis(1, host::PadAxis::LeftX, c.stick);
        world.frame(frame);
        EXPECT_FLOAT_EQ(Input::GetAxis("Stick"), c.expected) << c.stick;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Stick"), c.expected) << c.stick;
    }
}

TEST_F(AxesTest, MouseMotionIsPerFrameScaledAndInverted) {
    // Gives the pointer a known starting position, so that the next frame measures only the moves
    // made in it.
    scripted.mouseMove({100, 100});
    world.frame(frame);
    // Both moves fall in one frame and add up: 10 + 20 = 30 pixels, times 0.5 is 15, and inverted
    // -15. A frame without motion then reads 0, as nothing is carried over.
    scripted.mouseMove({100, 110}).mouseMove({100, 130});
    world.frame(frame);
    EXPECT_FLOAT_EQ(Input::GetAxis("Look"), -15.0f);
    world.frame(frame);
    EXPECT_EQ(Input::GetAxis("Look"), 0.0f);
    scripted.mouseMoveBy({0, -4}); // a locked pointer moves without a position change
    world.frame(frame);
    // -4 × 0.5 is -2, which the inversion turns into 2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Look"), 2.0f);
}

TEST_F(AxesTest, ANameWithSeveralBindingsReadsTheLargest) {
    // Largest means furthest from zero: -0.7 on the stick wins over the 0 of the key that is not
    // pressed.
    scripted.padConnect(0).padAxis(0, host::PadAxis::LeftY, -0.7f);
    world.frame(frame);
    EXPECT_FLOAT_EQ(Input::GetAxis("Both"), -0.7f);
    scripted.pressKey(KeyCode::W);
    // The key binding names no sensitivity, so a whole second is allowed for it to rise to 1 and
    // overtake the stick's 0.7.
    world.frames(60, frame);
    EXPECT_FLOAT_EQ(Input::GetAxis("Both"), 1.0f);
    EXPECT_TRUE(Input::GetButton("Both"));
    EXPECT_FALSE(Input::GetButton("Stick")) << "a stick is not a button";
}

TEST_F(AxesTest, UnknownNamesReadAsNothingAndAreLoggedOnce) {
    world.frame(frame);
    EXPECT_EQ(Input::GetAxis("Jetpack"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jetpack"));
    EXPECT_FALSE(Input::GetButtonDown("Jetpack"));
    EXPECT_EQ(Input::GetAxisRaw("Jetpack"), 0.0f);
    // The four reads above, through three different calls, share a single warning for the name.
    EXPECT_EQ(warningsContaining("'Jetpack'"), 1);
}

TEST(InputMapContent, FaultsNameTheBindingAndLeaveTheRest) {
    // Only the first binding is valid. Each of the others has one fault: an unknown key, type or
    // axis, a missing name, or a dead zone out of range. A faulty binding is left out of the map
    // altogether, which is why one remains.
    nlohmann::json j = {{"axes",
                         {{{"name", "Good"}, {"positive", "Space"}},
                          {{"name", "BadKey"}, {"positive", "Spacebar"}},
                          {{"name", "BadType"}, {"type", "wheel"}},
                          {{"name", "BadAxis"}, {"type", "pad"}, {"axis", "z"}},
                          {{"positive", "A"}},
                          {{"name", "BadDead"}, {"positive", "A"}, {"dead", 2}}}}};
    host::ContentDiagnostics diag;
    diag.setLogging(false);
    auto map = host::InputMap::fromJson(j, "content/input/input_map.json", diag);
    EXPECT_EQ(map.bindings().size(), 1u);
    std::vector<std::string> paths;
    for (const auto& e : diag.errors())
        paths.push_back(e.path);
    // Compared without sorting, so the faults must come in the order of the bindings. A missing
    // name is reported at the path where it would have been.
    EXPECT_EQ(paths, (std::vector<std::string>{"/axes/1/positive", "/axes/2/type", "/axes/3/axis",
                                               "/axes/4/name", "/axes/5/dead"}));
    EXPECT_EQ(diag.errors()[0].file, "content/input/input_map.json");
}

// Every named input the first-person controls poll must be in the game's map.
TEST(InputMapContent, GameMapHasEveryPolledName) {
    host::ContentDiagnostics diag;
    auto map = host::InputMap::load(diag);
    ASSERT_TRUE(diag.ok()) << diag.errors().front().describe();
    std::vector<std::string> names = {"Left",
                                      "Right",
                                      "Forward",
                                      "Back",
                                      "Joystick Move X",
                                      "Joystick Move Y",
                                      "Joystick Look X",
                                      "Joystick Look Y",
                                      "Mouse X",
                                      "Mouse Y",
                                      "Xbox R Trigger",
                                      "Fire",
                                      "Xbox L Trigger",
                                      "Zoom",
                                      "Xbox Dpad X",
                                      "Xbox Dpad Y",
                                      "Mouse Scroll Wheel",
                                      "Reload",
                                      "Fire Mode",
                                      "Jump",
                                      "Crouch",
                                      "Prone",
                                      "Sprint",
                                      "Lean Left",
                                      "Lean Right",
                                      "Use",
                                      "Holster Weapon",
                                      "Drop Weapon",
                                      "Bullet Time",
                                      "Move Object",
                                      "Throw Object",
                                      "Pause",
                                      "Restart",
                                      "Select Next Weapon",
                                      "Select Previous Weapon",
                                      "Horizontal",
                                      "Vertical"};
    for (int i = 0; i <= 9; ++i)
        names.push_back("Select Weapon " + std::to_string(i));
    // EXPECT rather than ASSERT, so one run lists every name that is absent.
    for (const auto& n : names)
        EXPECT_TRUE(map.find(n)) << n;
}

TEST_F(AxesTest, GameMapDesktopControlsWork) {
    host::ContentDiagnostics diag;
    // Replaces the small map from SetUp with the game's own.
    module.setMap(host::InputMap::load(diag));
    scripted.pressKey(KeyCode::LeftControl).pressKey(KeyCode::A).pressKey(KeyCode::Alpha3);
    world.frame(frame);
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButton("Left"));
    EXPECT_FALSE(Input::GetButton("Right"));
    // Read after a single frame, because a button counts as going down only in the frame of its
    // press.
    EXPECT_TRUE(Input::GetButtonDown("Select Weapon 3"));
    // The raw value is used because it is full at once, whereas the smoothed one may still be
    // rising after one frame.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

} // namespace
