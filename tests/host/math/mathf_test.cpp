/*
 * Pins down the scalar math helpers: angle wrapping, rounding, interpolation, damping, powers of
 * two and noise. Most tests feed small inputs whose results can be worked out by hand, often from
 * a table of cases. The damping and noise tests instead run a loop and check properties of the
 * whole run, such as bounds and step size. Angles are in degrees.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "host/math/mathf.h"

using host::Mathf;

namespace {

// The wrap tests reuse this triple with a as the input and b as the length.
struct AngleCase {
    float a, b, expected;
};

TEST(MathfAngles, DeltaAngleTakesShortestSignedPath) {
    // The raw difference is brought to within half a turn: 720 to 30 is -690, and adding two turns
    // gives 30. An exact half turn comes out as +180, not -180.
    const AngleCase cases[] = {
        {0, 90, 90},   {0, 270, -90}, {350, 10, 20},    {10, 350, -20},
        {0, 180, 180}, {720, 30, 30}, {-170, 170, -20}, {45, 45 + 360 * 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
    }
}

TEST(MathfAngles, LerpAngleWrapsAndClamps) {
    // The result is the start plus a share of the shortest delta and is not wrapped afterwards:
    // 350 + 0.5 * 20 is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.0f), 90.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, -1.0f), 0.0f, 1e-4f);
}

TEST(MathfAngles, MoveTowardsAngleCrossesZeroWithoutOvershoot) {
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The remaining delta is 20, less than the step of 30, so the target itself comes back as 10
    // rather than the equivalent 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5.0f, 1e-4f);
}

TEST(MathfWrap, RepeatStaysInsideLength) {
    // Negative input wraps upwards, unlike std::fmod: -0.5 in length 2 gives 1.5. The length
    // itself is excluded, so 4 in 2 gives 0.
    const AngleCase cases[] = {{5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {4, 2, 0},
                               {0, 3, 0},       {-3, 3, 0},       {2.9f, 3, 2.9f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-5f) << c.a << " in " << c.b;
}

TEST(MathfWrap, PingPongBouncesBetweenZeroAndLength) {
    // The wave repeats after twice the length: 3 is one past the peak at 2 and falls back to 1,
    // and -1 mirrors to 1.
    const AngleCase cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a;
}

TEST(MathfRounding, RoundGoesToEvenOnHalves) {
    // Ties go to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up. The expected
    // 0 for -0.5 also matches a negative zero, since the two compare equal.
    const std::pair<float, float> cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                                             {-1.5f, -2}, {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (auto [in, out] : cases) {
        EXPECT_EQ(Mathf::Round(in), out) << in;
        EXPECT_EQ(Mathf::RoundToInt(in), static_cast<int>(out)) << in;
    }
}

TEST(MathfRounding, FloorAndCeilToInt) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.01f), 3);
}

TEST(MathfBasics, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a test of the sign bit would give the wrong answer
    // here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathfBasics, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    // An empty range gives 0 instead of the NaN that 0 / 0 would produce.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 2), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
}

TEST(MathfBasics, MinMaxOverLists) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, -1, 7}), 7);
    // The list type is spelled out because empty braces carry no element type to choose an
    // overload by.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(MathfBasics, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
}

TEST(MathfBasics, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // A gap of 0.5 at a million is only 5e-7 of the value, whereas 0.001 at 1 is a thousandth and
    // is rejected.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-38f));
}

TEST(MathfBasics, EpsilonIsTheSmallestPositiveFloat) {
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Being volatile, the quotient has to be stored as a float, where half of the smallest
    // positive value rounds to zero.
    volatile float half = Mathf::Epsilon / 2.0f;
    EXPECT_EQ(half, 0.0f);
    EXPECT_LT(Mathf::NegativeInfinity, -3.4e38f);
    EXPECT_FLOAT_EQ(90.0f * Mathf::Deg2Rad, Mathf::PI / 2);
}

TEST(MathfSmoothDamp, ReachesTargetWithoutOvershootAndRespectsMaxSpeed) {
    // The velocity is passed by reference and carries over between calls, so one variable must
    // serve the whole motion.
    float pos = 0.0f, vel = 0.0f;
    const float dt = 1.0f / 60.0f, maxSpeed = 20.0f;
    // 240 steps of 1/60 make four seconds, many times the 0.3 smoothing time, so the motion has
    // settled by the end.
    for (int i = 0; i < 240; ++i) {
        float prev = pos;
        pos = Mathf::SmoothDamp(pos, 10.0f, vel, 0.3f, maxSpeed, dt);
        EXPECT_LE(pos, 10.0f);
        EXPECT_GE(pos, prev);
        // At most 20 / 60, about 0.333, may be covered in one step; the extra one percent absorbs
        // rounding.
        EXPECT_LE(pos - prev, maxSpeed * dt * 1.01f);
    }
    EXPECT_NEAR(pos, 10.0f, 1e-3f);
    EXPECT_NEAR(vel, 0.0f, 1e-2f);
}

TEST(MathfSmoothDamp, ZeroDeltaTimeLeavesValueAlone) {
    float vel = 1.0f;
    // With no time passed, a velocity derived by dividing by the time step would be 0 / 0, so both
    // value and velocity must come back untouched.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, vel, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(vel, 1.0f);
}

TEST(MathfPowerOfTwo, Helpers) {
    struct Case {
        int v, next, closest;
        bool isPow;
    };
    // Ties for the closest power go up: 3 gives 4 and 6 gives 8, while 5 is nearer to 4. Zero and
    // negative input give 0, and 1 << 30 is the largest power of two an int can hold.
    const Case cases[] = {{1, 1, 1, true},           {2, 2, 2, true},
                          {3, 4, 4, false},          {5, 8, 4, false},
                          {6, 8, 8, false},          {7, 8, 8, false},
                          {1000, 1024, 1024, false}, {0, 0, 0, false},
                          {-4, 0, 0, false},         {1 << 30, 1 << 30, 1 << 30, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.v), c.next) << c.v;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.v), c.closest) << c.v;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.v), c.isPow) << c.v;
    }
}

TEST(MathfPerlinNoise, DeterministicBoundedSmoothAndVaried) {
    // The bounds start at the opposite ends of the range so that the samples pull them apart.
    float lo = 1.0f, hi = 0.0f, maxStep = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        // x runs from -7 to about 20, so negative coordinates and many cell borders are crossed.
        float x = i * 0.0137f - 7.0f, y = i * 0.0071f + 3.3f;
        float n = Mathf::PerlinNoise(x, y);
        EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        maxStep = std::max(maxStep, std::fabs(Mathf::PerlinNoise(x + 1e-3f, y) - n));
    }
    // A move of 0.001 may change the noise by less than 0.01, which rules out jumps at cell
    // borders; the spread check below rules out a constant.
    EXPECT_LT(maxStep, 0.01f);
    EXPECT_GT(hi - lo, 0.3f);
}

} // namespace
