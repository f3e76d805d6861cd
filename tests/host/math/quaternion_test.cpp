/*
 * Checks rotations by what they do to vectors, since a quaternion and its negation describe the
 * same turn. The Euler tests fix the axis directions and the order of turns, then convert to
 * angles and back, with emphasis on pitches near 90 degrees. Later tests cover look rotations,
 * interpolation, angle measurement and the algebra of products and inverses. Degenerate input such
 * as zero vectors, opposite directions and a zero quaternion has its expected result pinned too.
 * Angles are in degrees.
 */
#include <gtest/gtest.h>

#include "host/math/quaternion.h"
#include "host/math/random.h"
#include "tests/host/math/math_expect.h"

using host::Quaternion;
using host::Vector3;
using mathtest::near;
using mathtest::sameRotation;

namespace {

const Vector3 kRight = Vector3::right(), kUp = Vector3::up(), kForward = Vector3::forward();

TEST(QuaternionEuler, EachAxisTurnsTheWayTheWorldExpects) {
    struct Case {
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight}, // yaw right
        {{90, 0, 0}, kForward, -kUp},   // pitch down
        {{0, 0, 90}, kRight, kUp},      // roll
        {{0, -90, 0}, kForward, -kRight}, {{0, 180, 0}, kForward, -kForward},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(Quaternion::Euler(c.euler) * c.in, c.out))
            << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
    }
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
    // Roll takes right to up, then pitch takes up to forward.
    EXPECT_TRUE(near(Quaternion::Euler(90, 0, 90) * kRight, kForward));
    // Pitch takes forward down; yaw leaves down alone.
    EXPECT_TRUE(near(Quaternion::Euler(90, 90, 0) * kForward, -kUp));
    // The pitch about x leaves right where it is, and the yaw then takes it to -forward.
    EXPECT_TRUE(near(Quaternion::Euler(90, 90, 0) * kRight, -kForward));
    for (Vector3 e : {Vector3(30, 40, 50), Vector3(-70, 200, 10)}) {
        // In a product the rightmost factor acts first, so this reads as roll, then pitch, then
        // yaw, each about a fixed world axis.
        Quaternion composed = Quaternion::AngleAxis(e.y, kUp) * Quaternion::AngleAxis(e.x, kRight) *
                              Quaternion::AngleAxis(e.z, kForward);
        EXPECT_TRUE(sameRotation(Quaternion::Euler(e), composed));
    }
}

TEST(QuaternionEuler, ReadBackGivesTheSameAnglesAwayFromGimbalLock) {
    struct Case {
        Vector3 in, out;
    };
    // Angles come back in the range from 0 up to 360: -30 becomes 330, 400 becomes 40 and 725
    // becomes 5. The pitches stay within 90 degrees of level, where the triple can be recovered;
    // beyond that another triple may describe the same turn.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-30, 400, 725}, {330, 40, 5}}, {{0, -90, 0}, {0, 270, 0}},
        {{89, 359, 1}, {89, 359, 1}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(Quaternion::Euler(c.in).eulerAngles(), c.out, 1e-2f)) << c.in.x << ", " << c.in.y;
    }
}

// Compares rotations rather than angles, because several triples can give one rotation: (180, 0,
// 0) is the same turn as (0, 180, 180). The angles themselves need only lie in range, with 360
// excluded.
void expectRoundTrip(const Quaternion& q) {
    Vector3 e = q.eulerAngles();
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    EXPECT_TRUE(sameRotation(Quaternion::Euler(e), q, 2e-4f)) << e.x << ", " << e.y << ", " << e.z;
}

TEST(QuaternionEuler, RoundTripReproducesTheRotation) {
    // Many cases sit on or just beside a pitch of 90 or -90, where yaw and roll turn about the
    // same line and cannot be told apart. Others exceed a full turn or are close to zero.
    const Vector3 cases[] = {
        {0, 0, 0},          {10, 20, 30},      {-30, 400, 725},   {180, 0, 0},          {270, 45, 0},
        {45, 180, 270},     {90, 0, 0},        {90, 45, 30},      {-90, 10, 20},        {270, 123, 321},
        {89.999f, 30, 60},  {90.001f, 30, 60}, {-89.99f, 5, 300}, {89.9999f, -40, 170}, {450, 0, -720},
        {-180, -180, -180}, {90, 90, 90},      {-90, -90, -90},   {360, 360, 360},      {1e-4f, 0, 1e-4f},
    };
    for (const auto& e : cases) {
        SCOPED_TRACE(testing::Message() << "Euler(" << e.x << ", " << e.y << ", " << e.z << ")");
        expectRoundTrip(Quaternion::Euler(e));
    }
}

TEST(QuaternionEuler, RoundTripOverManyRandomRotations) {
    // The fixed seed makes a failure repeatable, and the traced index shows which draw caused it.
    host::RandomStream rng(7);
    for (int i = 0; i < 2000; ++i) {
        // Odd rounds take a random orientation; even rounds keep the pitch between 80 and 100
        // degrees, so half the samples crowd the gimbal-lock region that uniform draws would
        // rarely hit.
        Quaternion q = i % 2 ? rng.rotation()
                             : Quaternion::Euler(rng.Range(80.0f, 100.0f), rng.Range(0.0f, 360.0f),
                                                 rng.Range(0.0f, 360.0f));
        SCOPED_TRACE(i);
        expectRoundTrip(q);
    }
}

TEST(QuaternionLookRotation, PointsForwardWithUpAsRequestedAsPossible) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {kForward, kUp},    {kRight, kUp},     {{1, 1, 1}, kUp},       {-kForward, kUp},
        {kForward, kRight}, {{0, -3, 1}, kUp}, {{2, 0, 0}, {0, 1, 1}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        Vector3 f = c.forward.normalized();
        // The requested up is rarely perpendicular to forward, so only its part across forward can
        // be honoured. For forward (0, -3, 1) and up (0, 1, 0) that part is (0, 0.1, 0.3), or (0,
        // 0.316, 0.949) at unit length.
        Vector3 expectedUp = Vector3::ProjectOnPlane(c.up, f).normalized();
        EXPECT_TRUE(near(q * kForward, f));
        EXPECT_TRUE(near(q * kUp, expectedUp));
        // The operand order matters: up cross forward gives right, and the reverse would give
        // left.
        EXPECT_TRUE(near(q * kRight, Vector3::Cross(expectedUp, f)));
    }
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation(kRight), Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionLookRotation, DegenerateInputs) {
    // A zero vector has no direction to face, so the result falls back to no rotation.
    EXPECT_TRUE(sameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
    // Looking straight up with the default up still faces the right way.
    EXPECT_TRUE(near(Quaternion::LookRotation(kUp) * kForward, kUp));
    EXPECT_TRUE(near(Quaternion::LookRotation({0, -5, 0}) * kForward, -kUp));
}

TEST(QuaternionInterpolation, SlerpMidpointAndClamping) {
    Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, kUp);
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, kUp)));
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, kUp)));
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    // Without clamping, t = 2 carries on along the same arc to twice 90 degrees.
    EXPECT_TRUE(sameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, kUp)));
    // -b is the same orientation; the path must still be the short one.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, kUp)));
    // Nearly equal inputs must not blow up.
    Quaternion c = Quaternion::AngleAxis(0.01f, kUp);
    // At 0.01 degrees the sine of the arc, by which the usual slerp formula divides, is almost
    // zero.
    EXPECT_TRUE(sameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::AngleAxis(0.005f, kUp)));
}

TEST(QuaternionInterpolation, LerpIsNormalisedAndClamped) {
    Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, kRight);
    Quaternion m = Quaternion::Lerp(a, b, 0.5f);
    // A plain blend halfway along this arc would have a squared length of about 0.854, so this
    // fails if the result is not normalised.
    EXPECT_NEAR(Quaternion::Dot(m, m), 1.0f, 1e-5f);
    // By symmetry the halfway point agrees with slerp; at other values of t the two may differ.
    EXPECT_TRUE(sameRotation(m, Quaternion::AngleAxis(45, kRight)));
    EXPECT_TRUE(sameRotation(Quaternion::Lerp(a, b, 5.0f), b));
}

TEST(QuaternionInterpolation, RotateTowardsStepsWithoutOvershoot) {
    Quaternion from = Quaternion::Euler(10, 20, 30), to = Quaternion::Euler(-40, 100, 5);
    float total = Quaternion::Angle(from, to);
    // Guarantees that the loop below takes several steps of 7 degrees, so that the intermediate
    // checks mean something.
    ASSERT_GT(total, 30.0f);
    Quaternion q = from;
    int steps = 0;
    // The loop relies on the last step landing on the target closely enough for the comparison to
    // hold; the cap keeps a failure from running forever.
    while (q != to && steps < 1000) {
        Quaternion next = Quaternion::RotateTowards(q, to, 7.0f);
        EXPECT_LE(Quaternion::Angle(q, next), 7.0f + 1e-2f);
        // The remaining angle must not grow, which would show a turn the long way round or past
        // the target.
        EXPECT_LE(Quaternion::Angle(next, to), Quaternion::Angle(q, to) + 1e-3f);
        q = next;
        ++steps;
    }
    // Full steps of 7 degrees plus one shorter step for the remainder give the quotient rounded
    // up.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(total / 7.0f)));
    EXPECT_TRUE(sameRotation(q, to));
    EXPECT_TRUE(sameRotation(Quaternion::RotateTowards(from, to, 1000.0f), to));
    EXPECT_TRUE(sameRotation(Quaternion::RotateTowards(from, to, 0.0f), from));
}

TEST(QuaternionMeasure, AngleBetweenOrientations) {
    Vector3 axis = Vector3(1, -2, 0.5f).normalized();
    for (float deg : {0.0f, 0.5f, 30.0f, 90.0f, 179.0f, 180.0f}) {
        Quaternion base = Quaternion::Euler(20, 30, 40);
        // Turning the base by a known amount on the left separates the two orientations by exactly
        // that angle, whatever the base or axis.
        EXPECT_NEAR(Quaternion::Angle(base, Quaternion::AngleAxis(deg, axis) * base), deg, 2e-3f) << deg;
    }
    // 270 one way is 90 the other.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(270, kUp)), 90.0f, 1e-3f);
    Quaternion q = Quaternion::Euler(5, 6, 7);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-3f);
}

TEST(QuaternionMeasure, EqualityTreatsNegatedAsSame) {
    Quaternion q = Quaternion::Euler(5, 6, 7);
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // One degree of roll is enough to make two rotations unequal, so the tolerance of the
    // comparison must stay below that.
    EXPECT_FALSE(q == Quaternion::Euler(5, 6, 8));
    EXPECT_TRUE(q != Quaternion::identity());
}

TEST(QuaternionAlgebra, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(33, -71, 190);
    Vector3 v(1, 2, 3);
    EXPECT_TRUE(near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(sameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    // A non-unit quaternion still inverts.
    Quaternion s(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    // For a doubled quaternion, negating x, y and z alone would give a product with w = 4, so the
    // inverse must also divide by the squared length.
    Quaternion product = s * Quaternion::Inverse(s);
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
}

TEST(QuaternionAlgebra, ProductComposesRightToLeft) {
    Quaternion a = Quaternion::AngleAxis(90, kUp), b = Quaternion::AngleAxis(90, kRight);
    Vector3 v(0.3f, -1, 2);
    EXPECT_TRUE(near((a * b) * v, a * (b * v)));
    // The pitch acts first and takes forward down; the yaw about up then leaves it there.
    EXPECT_TRUE(near((a * b) * kForward, -kUp));
}

TEST(QuaternionAlgebra, FromToRotationTakesOneDirectionToAnother) {
    struct Case {
        Vector3 from, to;
    };
    // Lengths are ignored, so (3, 0, 0) and (0, 0, 0.5) count as directions. For opposite vectors
    // the cross product vanishes and there are many valid axes, which is why the loop checks where
    // the vector lands and not which rotation was chosen.
    const Case cases[] = {
        {kForward, kRight},    {kUp, {1, 1, 0}},          {{3, 0, 0}, {0, 0, 0.5f}},
        {kRight, kRight},      {kRight, -kRight},         {kUp, -kUp},
        {kForward, -kForward}, {{1, 2, 3}, {-1, -2, -3}}, {{1, 2, 3}, {-3, 1, 0.2f}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f);
        EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized()));
    }
    EXPECT_TRUE(sameRotation(Quaternion::FromToRotation(Vector3::zero(), kUp), Quaternion::identity()));
}

TEST(QuaternionAlgebra, AngleAxisRoundTripAndNormalize) {
    Vector3 axis = Vector3(0, 3, 4).normalized();
    float angle = 0;
    Vector3 out;
    // The axis is given at nine times unit length, and both the angle and the unit axis must still
    // come back.
    Quaternion::AngleAxis(75, axis * 9.0f).ToAngleAxis(angle, out);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    EXPECT_TRUE(near(out, axis));
    Quaternion::identity().ToAngleAxis(angle, out);
    // Only the angle is checked, as no rotation has no particular axis.
    EXPECT_NEAR(angle, 0.0f, 1e-4f);
    EXPECT_TRUE(sameRotation(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity()));

    Quaternion n = Quaternion::Normalize({0, 0, 0, 3});
    EXPECT_EQ(n.w, 1.0f);
    // A zero quaternion cannot be scaled to unit length; w becomes 1 instead of NaN.
    Quaternion z = Quaternion::Normalize({0, 0, 0, 0});
    EXPECT_EQ(z.w, 1.0f);
    EXPECT_EQ(Quaternion().w, 1.0f);
}

} // namespace
