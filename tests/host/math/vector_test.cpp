/*
 * Exercises the arithmetic, lengths, angles and motion helpers of the two, three and four
 * component vectors against results worked out by hand. EXPECT_EQ on whole vectors goes through
 * their own operator==, which accepts a small difference, so it is not a bitwise check. The signed
 * angle test builds its inputs with Quaternion rotations, so a change in their direction or units
 * can fail it as well.
 */
#include <gtest/gtest.h>

#include "host/math/quaternion.h"
#include "host/math/vector.h"
#include "tests/host/math/math_expect.h"

using host::Quaternion;
using host::Vector2;
using host::Vector3;
using host::Vector4;
using mathtest::near;

namespace {

TEST(VectorBasics, DefaultsToZeroAndArithmetic) {
    constexpr Vector3 v;
    // Evaluated by the compiler, so default construction has to stay constexpr as well as zero
    // every component.
    static_assert(v.x == 0 && v.y == 0 && v.z == 0);
    EXPECT_EQ(Vector4().w, 0.0f);
    Vector3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_TRUE(near(a + b, {5, -3, 9}));
    EXPECT_TRUE(near(a - b, {-3, 7, -3}));
    EXPECT_TRUE(near(-a, {-1, -2, -3}));
    EXPECT_TRUE(near(a * 2.0f, {2, 4, 6}));
    EXPECT_TRUE(near(2.0f * a, {2, 4, 6}));
    EXPECT_TRUE(near(b / 2.0f, {2, -2.5f, 3}));
    EXPECT_TRUE(near(Vector3::Scale(a, b), {4, -10, 18}));
    EXPECT_TRUE(near(Vector3::Min(a, b), {1, -5, 3}));
    EXPECT_TRUE(near(Vector3::Max(a, b), {4, 2, 6}));
    EXPECT_TRUE(near(Vector2(1, 2) * 3.0f - Vector2(1, 1), {2, 5}));
    EXPECT_EQ(Vector4(1, 2, 3, 4) * 2.0f, Vector4(2, 4, 6, 8));
}

TEST(VectorBasics, IndexingReadsAndWritesComponents) {
    Vector3 v(1, 2, 3);
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_EQ(v[2], 3.0f);
    Vector4 q(1, 2, 3, 4);
    q[3] = 9;
    EXPECT_EQ(q.w, 9.0f);
    const Vector2 c(5, 6);
    EXPECT_EQ(c[0], 5.0f);
}

// Pins the tolerance from both sides: a component off by 5e-6 still compares equal, one off by
// 1e-4 does not. Tightening or widening it also changes what the EXPECT_EQ checks on vectors in
// this file accept.
TEST(VectorBasics, EqualityIsApproximate) {
    Vector3 a(1, 2, 3);
    EXPECT_TRUE(a == Vector3(1 + 5e-6f, 2, 3));
    EXPECT_FALSE(a == Vector3(1 + 1e-4f, 2, 3));
    EXPECT_TRUE(a != Vector3(1, 2, 3.001f));
    EXPECT_TRUE(Vector2(0, 0) == Vector2(5e-6f, 5e-6f));
}

TEST(VectorBasics, Conversions) {
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1.0f), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
}

TEST(VectorLength, MagnitudeAndNormalize) {
    Vector3 v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_TRUE(near(v.normalized(), {0.6f, 0, 0.8f}, 1e-6f));
    // Unlike normalized(), which returns a copy, this changes v itself, as the next check reads
    // back.
    v.Normalize();
    EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);
    // Too short to have a direction.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    // A zero vector has no direction; the result must be zero rather than the NaN that dividing by
    // its length would give.
    EXPECT_EQ(Vector2::Normalize({0, 0}), Vector2::zero());
    // The length is 2, so each component becomes 0.5 and the squares add up to 1 again.
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).normalized().magnitude(), 1.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(VectorLength, ClampMagnitude) {
    // The limit only ever shortens: length 10 is cut to 2, length 1 stays as it is, and (3, 4) of
    // length 5 scales by 1 / 5.
    EXPECT_TRUE(near(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0}));
    EXPECT_TRUE(near(Vector3::ClampMagnitude({0, 1, 0}, 2), {0, 1, 0}));
    EXPECT_TRUE(near(Vector2::ClampMagnitude({3, 4}, 1), {0.6f, 0.8f}));
}

TEST(VectorDirections, CrossFollowsTheWorldAxes) {
    // The order of the arguments fixes the sign: swapping right and up would give back instead of
    // forward. Parallel vectors, as in the fourth check, span no plane and give zero.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross({2, 0, 0}, {4, 0, 0}), Vector3::zero());
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_EQ(Vector3::left(), -Vector3::right());
    EXPECT_EQ(Vector3::back(), -Vector3::forward());
    EXPECT_EQ(Vector3::down(), -Vector3::up());
}

TEST(VectorDirections, AngleIsUnsignedAndAccurateForSmallAngles) {
    struct Case {
        Vector3 a, b;
        float deg;
    };
    // The cosine of 0.01 degrees differs from 1 by about 1.5e-8, which a float cannot hold, so an
    // angle taken from the arc cosine of a dot product would come out as 0 and miss the 1e-4
    // tolerance.
    float tiny = 0.01f * host::Mathf::Deg2Rad;
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), 90},
        {Vector3::right(), Vector3::left(), 180},
        {{1, 1, 0}, {1, 0, 0}, 45},
        {{5, 0, 0}, {0.2f, 0, 0}, 0},
        {Vector3::zero(), Vector3::up(), 0},
        {{1, 0, 0}, {std::cos(tiny), std::sin(tiny), 0}, 0.01f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.a, c.b), c.deg, 1e-4f) << c.deg;
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
}

TEST(VectorDirections, SignedAngleMatchesRotationAboutTheAxis) {
    const Vector3 axes[] = {Vector3::up(), Vector3::right(), Vector3(1, 2, -1).normalized()};
    for (Vector3 axis : axes) {
        // Removing the part along the axis matters: a vector with such a part sweeps a cone, and
        // the angle between from and to would then be smaller than deg.
        Vector3 from = Vector3::ProjectOnPlane({0.3f, -0.7f, 0.6f}, axis);
        // The angles stay inside -180 to 180, since at a half turn both signs describe the same
        // rotation.
        for (float deg : {-170.0f, -90.0f, -10.0f, 10.0f, 45.0f, 120.0f}) {
            Vector3 to = Quaternion::AngleAxis(deg, axis) * from;
            EXPECT_NEAR(Vector3::SignedAngle(from, to, axis), deg, 1e-3f) << deg;
        }
    }
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
}

TEST(VectorDirections, ProjectReflect) {
    Vector3 v(3, 4, 5);
    // The length of the second vector must cancel out: the dot product is 8, divided by the
    // squared length 4 gives 2, and 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_TRUE(near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(near(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(near(Vector2::Reflect({1, -1}, {0, 1}), {1, 1}));
}

TEST(VectorMotion, LerpClampsAndMoveTowardsStopsAtTarget) {
    Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_TRUE(near(Vector3::Lerp(a, b, 0.25f), {2.5f, 0, 0}));
    // A factor of 3 acts as 1 and -3 as 0; only LerpUnclamped goes past the ends.
    EXPECT_TRUE(near(Vector3::Lerp(a, b, 3.0f), b));
    EXPECT_TRUE(near(Vector3::Lerp(a, b, -3.0f), a));
    EXPECT_TRUE(near(Vector3::LerpUnclamped(a, b, 1.5f), {15, 0, 0}));
    EXPECT_TRUE(near(Vector2::Lerp({0, 0}, {0, 4}, 2.0f), {0, 4}));
    EXPECT_TRUE(near(Vector3::MoveTowards(a, {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(near(Vector3::MoveTowards(a, {3, 4, 0}, 100), {3, 4, 0}));
    EXPECT_TRUE(near(Vector2::MoveTowards({0, 0}, {0, 2}, 0.5f), {0, 0.5f}));
    // The step of 5 is longer than the remaining 2, so the result is the target itself, not a
    // point beyond it.
    EXPECT_EQ(Vector4::MoveTowards({}, {0, 0, 0, 2}, 5), Vector4(0, 0, 0, 2));
}

TEST(VectorMotion, SmoothDampReachesTargetWithoutOvershoot) {
    Vector3 pos(0, 0, 0), vel, target(4, -2, 8);
    float prevDist = Vector3::Distance(pos, target);
    for (int i = 0; i < 300; ++i) {
        // vel is both input and output: the damping state lives in it between calls, so the same
        // variable has to be passed each time. The 300 steps cover 5 s, twenty times the smoothing
        // time.
        pos = Vector3::SmoothDamp(pos, target, vel, 0.25f, host::Mathf::Infinity, 1.0f / 60.0f);
        float dist = Vector3::Distance(pos, target);
        // The distance may never grow, which an overshoot would cause; 1e-5 leaves room for
        // rounding.
        EXPECT_LE(dist, prevDist + 1e-5f);
        prevDist = dist;
    }
    EXPECT_TRUE(near(pos, target, 1e-3f));
    EXPECT_LT(vel.magnitude(), 1e-2f);

    Vector2 p2, v2;
    for (int i = 0; i < 300; ++i)
        p2 = Vector2::SmoothDamp(p2, {1, 1}, v2, 0.1f, 5.0f, 1.0f / 30.0f);
    EXPECT_TRUE(near(p2, {1, 1}, 1e-3f));
}

TEST(VectorMotion, SmoothDampRespectsMaxSpeed) {
    Vector3 pos, vel, target(100, 0, 0);
    const float dt = 0.02f, maxSpeed = 5.0f;
    for (int i = 0; i < 50; ++i) {
        Vector3 prev = pos;
        pos = Vector3::SmoothDamp(pos, target, vel, 0.5f, maxSpeed, dt);
        // At 5 units per second and 0.02 s a step may cover 0.1; the factor 1.01 is slack for
        // rounding.
        EXPECT_LE(Vector3::Distance(prev, pos), maxSpeed * dt * 1.01f);
    }
    // Without this, a body that never moved would pass the speed check too.
    EXPECT_GT(pos.x, 1.0f);
}

} // namespace
