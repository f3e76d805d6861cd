/*
 * Drives the on-screen stick with scripted touches and checks what it puts out: force, angle,
 * direction, the knob's pixel inset and the alpha of both textures. A touch set by the script
 * takes effect in the next step(), so each test alternates between the two. A stick reads its
 * settings and derives its pixel values in its first frame, which is why tests configure it before
 * the first step. With isDynamicLocation on, the ring jumps to the finger; with it off, the ring
 * stays at (200, 150) and the first touch already steers. The last test covers the backdrop that
 * follows a texture.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/joystick_bg_position.h"
#include "controls/joystick_circle.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/kits/touch/touch_controls.h"

namespace {

using game::JoystickCircle;
using Force = JoystickCircle::OutputForceType;
using host::Vector2;

constexpr double kFrame = 1.0 / 60;

// A 1000 x 500 screen; the ring's anchor at (0.2, 0.3), i.e. (200, 150) px, its scale 0.2 wide
// (a 100 px radius); the active area the left half.
class JoystickCircleTest : public ::testing::Test {
protected:
    // Positions are fractions of the screen, so the two elements are placed before any stick is
    // added. The two alphas differ, 0.8 and 0.9, so a fade that restores the wrong one shows up.
    JoystickCircleTest() {
        host::log::setCapture(true);
        host::log::clearCaptured();
        host::Screen::setSize(1000, 500);
        ring.transform().SetParent(&stickObject.transform());
        knob.transform().SetParent(&stickObject.transform());
        ring.transform().setPosition({0.2f, 0.3f, 1});
        ring.transform().setLocalScale({0.2f, 0.2f, 1});
        knob.transform().setPosition({0.2f, 0.3f, 2});
        knob.transform().setLocalScale({0.05f, 0.05f, 1});
        ringTex.color.a = 0.8f;
        knobTex.color.a = 0.9f;
    }
    // Log capture is shared state outside the world, so it is switched off again for whatever test
    // runs next.
    ~JoystickCircleTest() override { host::log::setCapture(false); }
    // Hands the stick back before its first frame, so the caller can still change settings that
    // this frame reads.
    JoystickCircle& make() {
        auto& s = stickObject.AddComponent<JoystickCircle>();
        return s;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.frame(kFrame);
    }

    // Members are built from top to bottom: the world has to come first, and the objects before
    // their textures.
    host::World world;
    host::InputModule& module = host::InputModule::of(world);
    host::ScriptedInput scripted{world};
    host::GameObject& stickObject = host::GameObject::Create("Joystick");
    host::GameObject& ring = host::GameObject::Create("ring");
    host::GameObject& knob = host::GameObject::Create("knob");
    host::GUITexture& ringTex = ring.AddComponent<host::GUITexture>();
    host::GUITexture& knobTex = knob.AddComponent<host::GUITexture>();
};

TEST_F(JoystickCircleTest, FirstFrameDerivesPixelsAndHidesTheElements) {
    struct Case {
        float radiusRatio;
        float expectedRadius;
        bool ringAlways;
    };
    // A ratio of 0 or below falls back to the ring's own scale, 0.2 * 1000 / 2 = 100 px, while
    // 0.05 gives 0.05 * 1000 = 50 px. Horizontal ratios are taken of the width and vertical ones
    // of the height, so the offsets 0.01 and 0.02 both come to 10 px.
    for (Case c : {Case{0, 100, false}, Case{0.05f, 50, true}, Case{-1, 100, false}}) {
        host::GameObject& holder = host::GameObject::Create("holder");
        // The ring and knob are shared between the cases, so each new holder takes them over from
        // the last one.
        ring.transform().SetParent(&holder.transform());
        knob.transform().SetParent(&holder.transform());
        // The previous case may have hidden the ring, and the always-visible case needs its alpha
        // back to compare with.
        ringTex.color.a = 0.8f;
        auto& s = holder.AddComponent<JoystickCircle>();
        s.radiusThumbAreaRatio = c.radiusRatio;
        s.isThumbAreaAlwaysVisible = c.ringAlways;
        s.areaAvailableRatio = {0.1f, 0, 0.4f, 0.5f};
        s.touchOffsetRatio = {0.01f, 0.02f};
        step();
        EXPECT_FLOAT_EQ(s.radiusThumbArea, c.expectedRadius) << c.radiusRatio;
        EXPECT_FLOAT_EQ(s.positionInitialThumbArea.x, 200);
        EXPECT_FLOAT_EQ(s.positionInitialThumbArea.y, 150);
        EXPECT_FLOAT_EQ(s.areaAvailable.x, 100);
        EXPECT_FLOAT_EQ(s.areaAvailable.width, 400);
        EXPECT_FLOAT_EQ(s.areaAvailable.height, 250);
        EXPECT_FLOAT_EQ(s.touchOffset.x, 10);
        EXPECT_FLOAT_EQ(s.touchOffset.y, 10);
        EXPECT_FLOAT_EQ(ringTex.color.a, c.ringAlways ? 0.8f : 0);
        EXPECT_FLOAT_EQ(knobTex.color.a, 0);
        host::Destroy(&s);
        step();
    }
}

TEST_F(JoystickCircleTest, GrabMovesTheRingFirstAndSteersFromTheSecondFrame) {
    auto& s = make();
    step();
    // (300, 200) on a 1000 x 500 screen is (0.3, 0.4), where the ring must land. The finger is
    // then at its centre, hence no force yet.
    scripted.touchBegin(0, {300, 200});
    step();
    EXPECT_EQ(s.lastFingerId, 0);
    EXPECT_FLOAT_EQ(ring.transform().position().x, 0.3f);
    EXPECT_FLOAT_EQ(ring.transform().position().y, 0.4f);
    EXPECT_FLOAT_EQ(ring.transform().position().z, 1) << "depth kept";
    EXPECT_FLOAT_EQ(knob.transform().position().x, 0.3f);
    EXPECT_EQ(s.outputForce, 0);
    // 50 px to the right of the ring's new centre is half its radius of 100, so the force is 0.5.
    scripted.touchMove(0, {350, 200});
    step();
    EXPECT_FLOAT_EQ(s.outputForce, 0.5f);
    EXPECT_NEAR(s.outputAngleRad, 1.5707964f, 1e-5f) << "measured from straight up to the right";
    EXPECT_NEAR(s.outputXY.x, 1, 1e-5f);
    EXPECT_NEAR(s.outputXY.y, 0, 1e-5f);
    EXPECT_FLOAT_EQ(knobTex.pixelInset.x, 50);
}

TEST_F(JoystickCircleTest, SlidingOutResetsAtOnceAndSlidingBackIsANewGrab) {
    auto& s = make();
    step();
    scripted.touchBegin(0, {300, 200});
    step();
    // The finger is (30, 40) from the centre, a distance of 50 px and so half force.
    scripted.touchMove(0, {330, 240});
    step();
    EXPECT_FLOAT_EQ(s.outputForce, 0.5f);
    scripted.touchMove(0, {600, 240}); // the right half is outside the area
    step();
    EXPECT_EQ(s.outputForce, 0);
    EXPECT_EQ(s.lastFingerId, -1);
    EXPECT_EQ(s.outputXY.x, 0);
    // The same touch re-enters without having been lifted. The ring centres on it again, so the
    // force stays 0 in this frame.
    scripted.touchMove(0, {420, 100});
    step();
    EXPECT_EQ(s.lastFingerId, 0);
    EXPECT_FLOAT_EQ(s.positionInitialThumbArea.x, 420) << "the ring came to the finger again";
    EXPECT_EQ(s.outputForce, 0);
}

TEST_F(JoystickCircleTest, ASecondFingerInTheAreaChangesNothing) {
    auto& s = make();
    s.isDynamicLocation = false;
    step();
    scripted.touchBegin(0, {260, 150});
    step();
    const float force = s.outputForce, angle = s.outputAngleRad;
    EXPECT_FLOAT_EQ(force, 0.6f);
    // This finger is about 120 px from the centre, beyond the rim, so following it would push the
    // force from 0.6 to 1.
    scripted.touchBegin(1, {120, 60});
    step();
    scripted.touchMove(1, {150, 90});
    step();
    EXPECT_EQ(s.lastFingerId, 0);
    EXPECT_FLOAT_EQ(s.outputForce, force);
    EXPECT_FLOAT_EQ(s.outputAngleRad, angle);
}

TEST_F(JoystickCircleTest, ForceCurves) {
    struct Case {
        Force type;
        float deflection; // of the radius, straight up
        float expected;
    };
    const float e = std::exp(1.0f);
    // Cubic gives 0.25 at half deflection; Exponential is (e^d - 1) / (e - 1), about 0.378 there.
    // The curves meet at 1 on the rim, and larger deflections stay at 1 instead of growing on.
    const Case cases[] = {
        {Force::Linear, 0.5f, 0.5f},
        {Force::Cubic, 0.5f, 0.25f},
        {Force::Exponential, 0.5f, (std::exp(0.5f) - 1) / (e - 1)},
        {Force::Exponential, 1, 1},
        {Force::Cubic, 1, 1},
        {Force::Linear, 2.5f, 1}, // beyond the rim
        {Force::Cubic, 1.5f, 1},
    };
    for (const Case& c : cases) {
        host::GameObject& holder = host::GameObject::Create("holder");
        ring.transform().SetParent(&holder.transform());
        knob.transform().SetParent(&holder.transform());
        auto& s = holder.AddComponent<JoystickCircle>();
        s.isDynamicLocation = false;
        s.forceOutputType = c.type;
        step();
        // The radius is 100 px, so a deflection of 2.5 puts the finger at y = 400, still inside
        // the active area.
        scripted.touchBegin(0, {200, 150 + 100 * c.deflection});
        step();
        EXPECT_NEAR(s.outputForce, c.expected, 1e-5f) << int(c.type) << " at " << c.deflection;
        scripted.touchEnd(0, {200, 150 + 100 * c.deflection});
        // Two frames are needed: in the first the lifted finger is still listed as ended, and in
        // the second the stick resets.
        step(2);
        host::Destroy(&s);
        step();
    }
}

TEST_F(JoystickCircleTest, UnknownForceTypeKeepsTheForceAndIsLogged) {
    auto& s = make();
    s.isDynamicLocation = false;
    step();
    scripted.touchBegin(0, {200, 200});
    step();
    EXPECT_FLOAT_EQ(s.outputForce, 0.5f);
    s.forceOutputType = Force(7);
    // The finger is now 80 px out, which would read 0.8 under Linear, so a force still at 0.5
    // shows that the unknown type left it alone.
    scripted.touchMove(0, {200, 230});
    step();
    EXPECT_FLOAT_EQ(s.outputForce, 0.5f);
    bool logged = false;
    for (const auto& l : host::log::captured())
        logged |= l.text == "Error - Unknown output force Type 7";
    EXPECT_TRUE(logged);
}

TEST_F(JoystickCircleTest, BeyondTheRimTheKnobStaysOnItInTheFingersDirection) {
    auto& s = make();
    s.isDynamicLocation = false;
    step();
    struct Case {
        Vector2 at;
        float insetX, insetY;
    };
    // Offsets longer than the 100 px radius are scaled down to it: (150, 200) has length 250, so
    // it is multiplied by 0.4 and gives (60, 80).
    for (Case c : {Case{{200, 400}, 0, 100}, Case{{350, 350}, 60, 80}, Case{{20, 150}, -100, 0}}) {
        scripted.touchBegin(0, c.at);
        step();
        EXPECT_EQ(s.outputForce, 1);
        EXPECT_NEAR(knobTex.pixelInset.x, c.insetX, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(knobTex.pixelInset.y, c.insetY, 1e-3f) << c.at.x << "," << c.at.y;
        scripted.touchEnd(0, c.at);
        // 20 frames, a third of a second, outlast the 0.2 s glide, so the next touch starts with
        // the knob at rest.
        step(20);
    }
}

TEST_F(JoystickCircleTest, ReleaseZeroesTheOutputsAtOnceAndTheKnobGlidesHomeIn02s) {
    auto& s = make();
    s.isDynamicLocation = false;
    step();
    scripted.touchBegin(0, {260, 150});
    step();
    EXPECT_FLOAT_EQ(knobTex.pixelInset.x, 60);
    scripted.touchEnd(0, {260, 150});
    step(); // the lift is seen: the finger is still listed, in its Ended phase
    step();
    EXPECT_EQ(s.outputForce, 0);
    EXPECT_EQ(s.outputXY.x, 0);
    EXPECT_EQ(s.lastFingerId, -1);
    // The glide is linear over 12 frames, 5 px in each from an inset of 60, so the first step
    // leaves 55.
    EXPECT_NEAR(knobTex.pixelInset.x, 60 - 60 * (1.0f / 60 / 0.2f), 1e-3f) << "the glide's first step";
    step(5); // 0.1 s in
    EXPECT_NEAR(knobTex.pixelInset.x, 30, 1e-2f);
    // That makes 11 steps of 12, with about 5 px still to go.
    step(5);
    EXPECT_GT(knobTex.pixelInset.x, 0) << "not home before 0.2 s";
    step(2);
    EXPECT_NEAR(knobTex.pixelInset.x, 0, 1e-4f);
    step();
    EXPECT_FALSE(s.gliding()) << "the glide ends after its last step";
}

TEST_F(JoystickCircleTest, AFingerElsewhereDoesNotHoldUpTheGlideOrTheFade) {
    auto& s = make();
    s.isDynamicLocation = false;
    step();
    scripted.touchBegin(0, {260, 150}).touchBegin(1, {800, 300}); // the second on the right half
    step(30);
    scripted.touchEnd(0, {260, 150});
    // One frame sees the lift and the other 13 cover the 12-frame glide. Were the glide restarted
    // by each reset, the knob would still be off centre.
    step(14); // the stick resets in every one of these frames: finger 1 still touches
    EXPECT_NEAR(knobTex.pixelInset.x, 0, 1e-4f);
    step(12);
    EXPECT_FLOAT_EQ(ringTex.color.a, 0);
    EXPECT_FLOAT_EQ(knobTex.color.a, 0);
}

TEST_F(JoystickCircleTest, FadesInOnAGrabAndOutOnRelease) {
    auto& s = make();
    step();
    scripted.touchBegin(0, {300, 200});
    step();
    EXPECT_GT(ringTex.color.a, 0);
    EXPECT_LT(ringTex.color.a, 0.8f);
    // Half a second is enough for the fade-in to finish, and each texture returns to the alpha it
    // had at the start, not to 1.
    step(30);
    EXPECT_FLOAT_EQ(ringTex.color.a, 0.8f);
    EXPECT_FLOAT_EQ(knobTex.color.a, 0.9f);
    scripted.touchEnd(0, {300, 200});
    step(30);
    EXPECT_FLOAT_EQ(ringTex.color.a, 0);
    EXPECT_FLOAT_EQ(knobTex.color.a, 0);
    // Grabbed again early in a slow fade-out with a quick fade-in: the stick ends up shown,
    // not faded away by the fade-out finishing last.
    s.timeFadeInThumbArea = s.timeFadeInThumbFinger = 0.1f;
    scripted.touchBegin(1, {300, 200});
    step(30);
    scripted.touchEnd(1, {300, 200});
    // The first of these frames just sees the lift, so the fade-out has barely begun when the next
    // finger lands.
    step(3);
    scripted.touchBegin(2, {300, 200});
    // Long enough for a leftover fade-out to finish too, so if it were still running it would show
    // here.
    step(40);
    EXPECT_FLOAT_EQ(ringTex.color.a, 0.8f);
    EXPECT_FLOAT_EQ(knobTex.color.a, 0.9f);
    EXPECT_EQ(s.lastFingerId, 2);
}

TEST_F(JoystickCircleTest, HoldingSwitchesTheOtherStickOnAndReleasingOff) {
    host::GameObject& otherObject = host::GameObject::Create("Joystick right");
    auto& other = otherObject.AddComponent<JoystickCircle>();
    other.isActive = false;
    auto& s = make();
    // The link is one-way: this stick switches the other one's isActive, which starts off so that
    // the change is visible.
    s.otherJoystickToControl = other;
    s.isDynamicLocation = false;
    step();
    scripted.touchBegin(0, {230, 150});
    step();
    EXPECT_TRUE(other.isActive);
    scripted.touchEnd(0, {230, 150});
    step(2);
    EXPECT_FALSE(other.isActive);
}

TEST_F(JoystickCircleTest, ReadsAsATouchKitStickUnderItsControlName) {
    auto& s = make();
    s.controlName = "Joystick0";
    s.isDynamicLocation = false;
    step();
    // The offset (-30, 40) is 50 px long. Its direction (-0.6, 0.8) times the force 0.5 gives the
    // axis values -0.3 and 0.4.
    scripted.touchBegin(0, {200 - 30, 150 + 40}); // half-way out, to the upper left
    step();
    EXPECT_NEAR(host::TouchControls::GetAxis("Joystick0", "Horizontal"), -0.3f, 1e-5f);
    EXPECT_NEAR(host::TouchControls::GetAxis("Joystick0", "Vertical"), 0.4f, 1e-5f);
}

TEST_F(JoystickCircleTest, WithoutItsTwoElementsItStaysIdle) {
    // Leaves the stick with the ring as its one child, so the setup is incomplete from the first
    // frame.
    knob.transform().SetParent(nullptr);
    auto& s = make();
    step();
    scripted.touchBegin(0, {200, 200});
    step(2);
    EXPECT_EQ(s.lastFingerId, -1);
    int warnings = 0;
    for (const auto& l : host::log::captured())
        warnings += l.text.find("needs two GUITexture children") != std::string::npos;
    // Three frames have run by now, so the warning must not repeat per frame.
    EXPECT_EQ(warnings, 1);
}

TEST(JoystickBGPositionTest, FollowsTheTexture25PixelsDownAndLeft) {
    host::World world;
    struct Case {
        host::Rect followed;
        float x, y;
    };
    // Each position is the followed inset minus 25 on both axes: 10 and 20 give -15 and -5. The
    // followed sizes differ from the backdrop's 128 x 96, so copying the whole rectangle would
    // fail.
    for (Case c : {Case{{10, 20, 64, 64}, -15, -5}, Case{{-40, 0, 0, 0}, -65, -25}}) {
        host::GameObject& knob = host::GameObject::Create("knob");
        auto& followed = knob.AddComponent<host::GUITexture>();
        followed.pixelInset = c.followed;
        host::GameObject& back = host::GameObject::Create("backdrop");
        auto& own = back.AddComponent<host::GUITexture>();
        own.pixelInset = {0, 0, 128, 96};
        back.AddComponent<game::JoystickBGPosition>().guiTex = followed;
        world.frame(kFrame);
        EXPECT_FLOAT_EQ(own.pixelInset.x, c.x);
        EXPECT_FLOAT_EQ(own.pixelInset.y, c.y);
        EXPECT_FLOAT_EQ(own.pixelInset.width, 128) << "size kept";
        EXPECT_FLOAT_EQ(own.pixelInset.height, 96);
    }
}

} // namespace
