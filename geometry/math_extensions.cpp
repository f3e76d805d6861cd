/*
 * Computes turns, line crossings, slopes and means from the arguments alone, with no shared state.
 * Parallel, horizontal and vertical lines are caught by exact comparison, so nearly parallel or
 * nearly vertical ones still take the general formulas and can give very large values.
 */
#include "geometry/math_extensions.h"

#include <cmath>
#include <limits>

namespace game {

host::Vector3 MathExtensions::RotateAroundPoint(host::Vector3 v, host::Vector3 origin, float theta) {
    const float dx = v.x - origin.x;
    const float dz = v.z - origin.z;
    const float s = std::sin(theta), c = std::cos(theta);
    return {origin.x + dz * s + dx * c, v.y, origin.z + dz * c - dx * s};
}

host::Vector2 MathExtensions::InterceptPoint(host::Vector2 p0, host::Vector2 p1, host::Vector2 p2,
                                             host::Vector2 p3) {
    // Each line becomes a*x + b*y = c and the pair is solved by determinants: (0,0)-(2,0) and
    // (1,-1)-(1,1) give det 4 and the crossing (1,0).
    const float a1 = p1.y - p0.y, b1 = p0.x - p1.x, c1 = a1 * p0.x + b1 * p0.y;
    const float a2 = p3.y - p2.y, b2 = p2.x - p3.x, c2 = a2 * p2.x + b2 * p2.y;
    const float det = a1 * b2 - a2 * b1;
    if (det == 0.0f) return {0, 0};
    return {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

void MathExtensions::SlopeIntercept(host::Vector2 a, host::Vector2 c, float& m, float& b, float& x,
                                    float& y) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two equal points end up here too and count as horizontal.
    if (c.y - a.y == 0.0f) {
        x = nan, y = a.y, m = nan, b = nan;
    } else if (c.x - a.x == 0.0f) {
        x = a.x, y = nan, m = nan, b = nan;
    } else {
        m = (c.y - a.y) / (c.x - a.x);
        // The line is therefore y = m*x - b: slope 2 through (1,3) gives b = -1.
        b = m * a.x - a.y;
        x = nan, y = nan;
    }
}

float MathExtensions::AngleRadian(host::Vector2 a, host::Vector2 b) {
    if (b.x == a.x) return 0;
    // Swapping a and b gives the same angle, so the direction of travel is lost.
    return std::atan((b.y - a.y) / (b.x - a.x));
}

host::Vector3 MathExtensions::Average(const std::vector<host::Vector3>& points) {
    if (points.empty()) return {0, 0, 0};
    host::Vector3 sum = points[0];
    for (size_t i = 1; i < points.size(); ++i)
        sum = sum + points[i];
    const float n = float(points.size());
    return {sum.x / n, sum.y / n, sum.z / n};
}

} // namespace game
