/*
 * Gives the math tests comparisons that yield a gtest result carrying the values and the distance,
 * for use inside EXPECT_TRUE. The rotation check is built on the vector check.
 */
#pragma once
// Tolerance checks shared by the math tests.
#include <gtest/gtest.h>

#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace mathtest {

inline testing::AssertionResult near(const host::Vector3& a, const host::Vector3& b, float tol = 1e-4f) {
    float d = (a - b).magnitude();
    // A NaN distance fails this test and falls through to the failure message.
    if (d <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                       << b.y << ", " << b.z << "), distance " << d;
}

inline testing::AssertionResult near(const host::Vector2& a, const host::Vector2& b, float tol = 1e-4f) {
    float d = (a - b).magnitude();
    if (d <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << "), distance " << d;
}

// Same rotation: both turn the three axes to the same place (so q and -q agree).
inline testing::AssertionResult sameRotation(const host::Quaternion& a, const host::Quaternion& b,
                                             float tol = 1e-4f) {
    using host::Vector3;
    // Where the three axes land fixes a rotation completely, so no comparison of raw components is
    // needed. The tolerance is therefore a distance between turned unit vectors, not an angle in
    // degrees.
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        auto r = near(a * axis, b * axis, tol);
        // The first axis that disagrees ends the check, and its vector message is appended to both
        // quaternions.
        if (!r) {
            return testing::AssertionFailure()
                   << "q1 = (" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << "), q2 = (" << b.x
                   << ", " << b.y << ", " << b.z << ", " << b.w << "): " << r.message();
        }
    }
    return testing::AssertionSuccess();
}

} // namespace mathtest
