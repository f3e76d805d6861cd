// Rotor and body motion: per-second turns, the fixed per-frame terms, the shot-driven spinner's
// shared speed, time scale 0, and the orbit senses of the two orbiters.
#include <cmath>
#include <functional>

#include "air_fixture.h"
#include "enemies/air/heli_rotation.h"
#include "enemies/air/heli_wing.h"
#include "enemies/air/rotors.h"

namespace {

using airtest::AirTest;
using airtest::frame60;
using game::HeliWing;
using host::Quaternion;
using host::Vector3;

// Rates in degrees per second are multiplied by this to get the turn of one frame: 1000 degrees
// per second gives about 16.67 degrees.
constexpr float dt = float(frame60);

::testing::AssertionResult sameRotation(const Quaternion& a, const Quaternion& b) {
    // Comparing by angle gives one tolerance in degrees instead of one per component. The limit of
    // 0.05 absorbs rounding yet stays well below the smallest turn expected in these tests, 20 *
    // dt or about 0.33 degrees, so a dropped term still shows.
    const float angle = Quaternion::Angle(a, b);
    if (angle < 0.05f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// ---- the turners of a part, per frame

struct TurnCase {
    // Used in printed parameters and failure messages. It cannot serve as the test name, because
    // it contains spaces and colons that GoogleTest does not accept there, so the suite names its
    // cases by index.
    const char* what;
    // Adds the behaviour to `holder`, turning `part`; returns nothing.
    std::function<void(host::GameObject& holder, host::GameObject& part)> add;
    Vector3 perFrame; // the local Euler turn of one frame at 1/60 s
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }

class PartTurnTest : public AirTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PartTurnTest, TurnsThePartAboutItsOwnAxesEveryFrame) {
    const TurnCase& c = GetParam();
    host::GameObject& holder = makeAt("Heli", {});
    host::GameObject& part = makeAt("Part", {});
    // The tilted start is what makes the multiplication order visible. From the identity, repeated
    // equal turns give the same result about local or world axes, and a part turned about the
    // wrong axes would pass.
    const Quaternion start = Quaternion::Euler(10, 30, 0);
    part.transform().setRotation(start);
    c.add(holder, part);
    Quaternion expected = start;
    // Each frame is checked, not just the last. The tail rotor at speed 0 makes a half turn per
    // frame, since 180 degrees about y combined with 180 about z equals 180 about x, so after two
    // frames it is back at its start and would look as if it had never moved.
    for (int i = 0; i < 3; ++i) {
        frame();
        // Multiplying on the right applies the turn in the part's own axes, on top of what earlier
        // frames left.
        expected = expected * Quaternion::Euler(c.perFrame);
        EXPECT_TRUE(sameRotation(part.transform().rotation(), expected)) << c.what << " frame " << i;
    }
    // The behaviour sits on the holder but must turn the referenced part alone.
    EXPECT_TRUE(sameRotation(holder.transform().rotation(), Quaternion::identity())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Rotors, PartTurnTest,
                         ::testing::Values(TurnCase{"main rotor",
                                                    [](host::GameObject& h, host::GameObject& p) {
                                                        // The speed is left at its default of 1000, so this
                                                        // case also depends on that value. The same holds
                                                        // for the other cases that do not set a speed.
                                                        h.AddComponent<game::HeliMainWing>().topfan = &p;
                                                    },
                                                    {0, 0, 1000 * dt}},
                                           TurnCase{"tail rotor",
                                                    [](host::GameObject& h, host::GameObject& p) {
                                                        // Just the x term is scaled by the frame time. The
                                                        // two 180 degree terms are added whole each frame,
                                                        // so the motion depends on the frame rate.
                                                        h.AddComponent<game::HeliBackWingSpin>().backFan = &p;
                                                    },
                                                    {1000 * dt, 180, 180}},
                                           TurnCase{"tail rotor at speed 0: the 180 degree terms alone",
                                                    [](host::GameObject& h, host::GameObject& p) {
                                                        auto& b = h.AddComponent<game::HeliBackWingSpin>();
                                                        b.backFan = &p;
                                                        b.wingsSpeed = 0;
                                                    },
                                                    {0, 180, 180}},
                                           TurnCase{"wobbling rotor",
                                                    [](host::GameObject& h, host::GameObject& p) {
                                                        // With the default speed of 20 the z term is about
                                                        // 0.33 degrees, small beside the two unscaled 15
                                                        // degree terms.
                                                        h.AddComponent<game::HeliWing1>().topfan = &p;
                                                    },
                                                    {15, 15, 20 * dt}},
                                           TurnCase{"wobbling rotor at speed 0: the 15 degree terms alone",
                                                    [](host::GameObject& h, host::GameObject& p) {
                                                        auto& b = h.AddComponent<game::HeliWing1>();
                                                        b.topfan = &p;
                                                        b.wingsSpeed = 0;
                                                    },
                                                    {15, 15, 0}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AirTest, TheFastTailRotorTurnsItsOwnObjectAboutItsOwnX) {
    host::GameObject& rotor = makeAt("Tail", {});
    // With a yaw of 90 degrees the object's own x axis no longer lies along the world's x, so a
    // turn about the world axis would end in a different rotation. The expected 150 degrees in one
    // frame of 1/60 s amount to 9000 degrees per second.
    rotor.transform().setRotation(Quaternion::Euler(0, 90, 0));
    rotor.AddComponent<game::backWingRotation>();
    frame();
    EXPECT_TRUE(sameRotation(rotor.transform().rotation(),
                             Quaternion::Euler(0, 90, 0) * Quaternion::Euler(150, 0, 0)));
}

TEST_F(AirTest, ATurnerWithNoPartDoesNothing) {
    host::GameObject& heli = makeAt("Heli", {});
    heli.AddComponent<game::HeliMainWing>();
    heli.AddComponent<game::HeliBackWingSpin>();
    heli.AddComponent<game::HeliWing1>();
    // About thirty frames with the part references unset. The turners must neither fail nor fall
    // back to turning the object they sit on.
    run(0.5);
    EXPECT_TRUE(sameRotation(heli.transform().rotation(), Quaternion::identity()));
}

// ---- time scale 0

TEST_F(AirTest, AtTimeScaleZeroOnlyTheFixedPerFrameTermsTurn) {
    host::GameObject& main = makeAt("Main", {});
    auto& mainWing = makeAt("MainHolder", {}).AddComponent<game::HeliMainWing>();
    mainWing.topfan = &main;
    host::GameObject& tail = makeAt("Tail", {});
    tail.AddComponent<game::backWingRotation>();
    // The orbiters start away from their pivots, because an orbit about one's own position would
    // show no movement and the check below would prove nothing.
    host::GameObject& orbiter = makeAt("Orbiter", {10, 0, 0});
    orbiter.AddComponent<game::MainWing>();
    host::GameObject& circler = makeAt("Circler", {10, 5, 0});
    circler.AddComponent<game::HeliRotation>();
    host::GameObject& spinner = makeAt("Spinner", {});
    spinner.AddComponent<HeliWing>();
    host::GameObject& wobble = makeAt("Wobble", {});
    makeAt("WobbleHolder", {}).AddComponent<game::HeliWing1>().topfan = &wobble;
    // One frame at normal speed gets set-up out of the way. It also moves things, so the starting
    // values are recorded after it.
    frame();
    host::Time::setTimeScale(0);
    // Has to follow the first frame, since the spinner's set-up resets the shared speed to 0. A
    // high speed makes any turn that ignored the time scale easy to see.
    HeliWing::wingsSpeed = 4000;
    const Quaternion wobbleBefore = wobble.transform().rotation();
    const Quaternion mainBefore = main.transform().rotation();
    const Quaternion tailBefore = tail.transform().rotation();
    const Vector3 orbiterBefore = orbiter.transform().position();
    const Vector3 circlerBefore = circler.transform().position();
    const Quaternion spinnerBefore = spinner.transform().rotation();
    frame();
    EXPECT_TRUE(sameRotation(main.transform().rotation(), mainBefore));
    EXPECT_TRUE(sameRotation(tail.transform().rotation(), tailBefore));
    EXPECT_TRUE(sameRotation(spinner.transform().rotation(), spinnerBefore));
    EXPECT_LT(Vector3::Distance(orbiter.transform().position(), orbiterBefore), 1e-5f);
    EXPECT_LT(Vector3::Distance(circler.transform().position(), circlerBefore), 1e-5f);
    EXPECT_FLOAT_EQ(HeliWing::wingsSpeed, 3950); // the spinner still bleeds speed per frame
    EXPECT_TRUE(sameRotation(wobble.transform().rotation(), wobbleBefore * Quaternion::Euler(15, 15, 0)));
    // The time scale is global, so it is put back before the test ends.
    host::Time::setTimeScale(1);
}

// ---- the shot-driven spinner

TEST_F(AirTest, TheSpinnerStartsStillAndSpinsDownByFiftyPerFrame) {
    HeliWing::wingsSpeed = 900; // left over from an earlier scene
    host::GameObject& spinner = makeAt("Spinner", {});
    spinner.AddComponent<HeliWing>();
    frame();
    EXPECT_TRUE(sameRotation(spinner.transform().rotation(), Quaternion::identity()));
    EXPECT_FLOAT_EQ(HeliWing::wingsSpeed, 0);
    HeliWing::wingsSpeed = 4000; // a shot
    frame();
    // The turn uses the speed from before the reduction: 4000 * dt is about 66.67 degrees, and
    // then the speed falls to 3950. Reducing first would give about 65.83 degrees, which the
    // tolerance tells apart.
    EXPECT_TRUE(sameRotation(spinner.transform().rotation(), Quaternion::Euler(0, 4000 * dt, 0)));
    EXPECT_FLOAT_EQ(HeliWing::wingsSpeed, 3950);
    frame();
    EXPECT_TRUE(sameRotation(spinner.transform().rotation(), Quaternion::Euler(0, (4000 + 3950) * dt, 0)));
    EXPECT_FLOAT_EQ(HeliWing::wingsSpeed, 3900);
    HeliWing::wingsSpeed = 4000; // another shot resets, it does not add
    frame();
    EXPECT_FLOAT_EQ(HeliWing::wingsSpeed, 3950);
    // From 3950 the speed needs 79 frames to reach 0. Two seconds are about 120 frames, so without
    // a lower limit it would end far below zero.
    run(2);
    EXPECT_FLOAT_EQ(HeliWing::wingsSpeed, 0); // never below 0
}

TEST_F(AirTest, EverySpinnerLowersTheSharedSpeed) {
    for (int i = 0; i < 3; ++i)
        makeAt("Spinner" + std::to_string(i), {}).AddComponent<HeliWing>();
    frame();
    HeliWing::wingsSpeed = 4000;
    frame();
    EXPECT_FLOAT_EQ(HeliWing::wingsSpeed, 4000 - 3 * 50);
    // 120 is not enough for three reductions of 50: it goes to 70, then 20, and the third spinner
    // must stop at 0 and not at -30.
    HeliWing::wingsSpeed = 120;
    frame();
    EXPECT_FLOAT_EQ(HeliWing::wingsSpeed, 0);
}

TEST_F(AirTest, TheSpinnerReversed) {
    host::GameObject& spinner = makeAt("Spinner", {});
    spinner.AddComponent<HeliWing>();
    // Set-up clears the shared speed, so the speed for this test can be set only after this frame.
    frame();
    HeliWing::reverse = true;
    HeliWing::wingsSpeed = 600;
    frame();
    // The reduction still works on a positive speed; just the turn changes sign, giving -10
    // degrees for 600.
    EXPECT_TRUE(sameRotation(spinner.transform().rotation(), Quaternion::Euler(0, -600 * dt, 0)));
}

// ---- the orbiters

TEST_F(AirTest, MainWingOrbitsTheOriginClockwiseSeenFromAbove) {
    host::GameObject& orbiter = makeAt("Orbiter", {10, 3, 0});
    orbiter.AddComponent<game::MainWing>();
    run(1);
    const Vector3 at = orbiter.transform().position();
    // One second at 20 degrees per second, which puts the orbiter near x = 9.40, z = -3.42.
    const float swept = 20 * float(M_PI) / 180;
    EXPECT_NEAR(at.x, 10 * std::cos(swept), 1e-2);
    EXPECT_NEAR(at.z, -10 * std::sin(swept), 1e-2); // +x turns toward -z about the up axis
    EXPECT_NEAR(at.y, 3, 1e-4);
    // The object is turned along with its orbit, so its heading changes by the same 20 degrees.
    EXPECT_NEAR(orbiter.transform().eulerAngles().y, 20, 0.05);
}

TEST_F(AirTest, HeliRotationOrbitsItsPivotAboutTheDownAxis) {
    host::GameObject& heli = makeAt("Orbiting", {15, 40, 5});
    heli.AddComponent<game::HeliRotation>().position = {5, 0, 5};
    run(1);
    // The offset from the pivot starts as (10, 40, 0). Its horizontal part is what turns, and the
    // height above the pivot must not change.
    const Vector3 rel = heli.transform().position() - Vector3{5, 0, 5};
    const float swept = 25 * float(M_PI) / 180;
    EXPECT_NEAR(rel.x, 10 * std::cos(swept), 1e-2);
    EXPECT_NEAR(rel.z, 10 * std::sin(swept), 1e-2); // the opposite sense to an orbit about up
    EXPECT_NEAR(rel.y, 40, 1e-3);
    // Turning 25 degrees about the down axis is -25 about up, which reads as 335 because the angle
    // is reported from 0 to 360.
    EXPECT_NEAR(heli.transform().eulerAngles().y, 335, 0.05);
}

struct SwitchCase {
    const char* value; // nullptr: key absent
    bool sounds;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << "SoundOn " << (c.value ? c.value : "absent"); }

class HeliRotationSoundTest : public AirTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(HeliRotationSoundTest, TheSoundSwitchRestartsTheEngineEveryFrame) {
    const SwitchCase& c = GetParam();
    // The key is left out of the store for the null case, which is different from storing "False",
    // though both must be silent.
    if (c.value) store.SetString("SoundOn", c.value);
    host::GameObject& heli = makeAt("Orbiting", {10, 0, 0});
    auto& source = heli.AddComponent<host::AudioSource>();
    // Otherwise the source could start by itself and add a sound that the behaviour did not ask
    // for.
    source.playOnAwake = false;
    source.clip = airtest::sound("rotorLoop", 5);
    heli.AddComponent<game::HeliRotation>();
    world.frames(10, frame60);
    // Ten frames must give ten separate starts, so the sound is started again each frame and not
    // just when it has stopped.
    EXPECT_EQ(soundsOf("rotorLoop").size(), c.sounds ? 10u : 0u) << (c.value ? c.value : "absent");
    if (c.sounds) {
        EXPECT_LT(source.time(), 2 * dt); // restarted from its beginning in the last frame
    }
    // In ten frames the object sweeps about 4.2 degrees, or 0.73 units in z, so the threshold is
    // far below the real movement.
    EXPECT_GT(std::fabs(heli.transform().position().z), 0.01f); // it orbits either way
}

// The comparison is exact and depends on case: "True" switches the sound on, while "true" does
// not.
INSTANTIATE_TEST_SUITE_P(Switch, HeliRotationSoundTest,
                         ::testing::Values(SwitchCase{"True", true}, SwitchCase{"False", false},
                                           SwitchCase{"true", false}, SwitchCase{nullptr, false}));

} // namespace
