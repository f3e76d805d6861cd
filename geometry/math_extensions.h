#pragma once
// Plane geometry in the horizontal x-z plane for the road builder, in single precision.
#include <vector>

#include "host/math/vector.h"

namespace game {

struct MathExtensions {
    // v turned by theta radians about the vertical axis through origin (+x toward -z); y kept.
    static host::Vector3 RotateAroundPoint(host::Vector3 v, host::Vector3 origin, float theta);
    // Where the infinite lines p0-p1 and p2-p3 cross; (0, 0) when they are parallel or the same.
    static host::Vector2 InterceptPoint(host::Vector2 p0, host::Vector2 p1, host::Vector2 p2,
                                        host::Vector2 p3);
    // Slope form of the line a-c. m and b (b is the negated intercept, m*a.x - a.y) are NaN for
    // horizontal and vertical lines; x holds a vertical line's x and y a horizontal line's y,
    // each NaN otherwise.
    static void SlopeIntercept(host::Vector2 a, host::Vector2 c, float& m, float& b, float& x, float& y);
    static host::Vector2 ToXZ2D(host::Vector3 v) { return {v.x, v.z}; }
    static host::Vector3 To3D(host::Vector2 v) { return {v.x, 0, v.y}; }
    // The one-argument arctangent of the slope a-b: in [-pi/2, pi/2], 0 for a vertical pair.
    static float AngleRadian(host::Vector2 a, host::Vector2 b);
    // Component-wise mean; (0, 0, 0) for no points.
    static host::Vector3 Average(const std::vector<host::Vector3>& points);
};

} // namespace game
