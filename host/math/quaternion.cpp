/*
 * Builds rotations from Euler angles, axis-angle pairs and direction vectors, converts them back,
 * and blends or compares them. LookRotation goes through fromBasis, or through FromToRotation when
 * up gives no sideways axis, and FromToRotation hands opposite directions to AngleAxis. Slerp and
 * RotateTowards only choose t and leave the work to SlerpUnclamped. Input too short to carry a
 * direction or a rotation mostly ends as the identity, so callers get a usable result instead of a
 * division by zero. Nothing here keeps state between calls.
 */
#include "host/math/quaternion.h"

namespace host {

namespace {

// Rotation whose columns are the given orthonormal right, up and forward axes.
Quaternion fromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // The trace equals 4w^2 - 1, so a positive one means w is large enough to divide by. The other
    // branches pick the largest diagonal entry for the same reason: s is four times the component
    // worked out first, and a tiny s would magnify rounding. For the identity axes the trace is 3,
    // s is 4 and w is 1.
    float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    // Removes the small length error left by axes that are only orthonormal up to rounding.
    return Quaternion::Normalize(q);
}

// Maps an angle to [0, 360). fmod keeps the sign of its input, so -90 stays -90 and becomes 270
// once 360 is added.
float wrapDegrees(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    auto f = static_cast<float>(r);
    // A tiny negative angle such as -1e-10 becomes just under 360 in double but rounds to 360 as a
    // float, which would break the half-open range.
    return f >= 360.0f ? 0.0f : f;
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // A quaternion holds the sine and cosine of half the angle, hence the 0.5.
    float hx = xDeg * 0.5f * Mathf::Deg2Rad, hy = yDeg * 0.5f * Mathf::Deg2Rad,
          hz = zDeg * 0.5f * Mathf::Deg2Rad;
    Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The rightmost factor acts on a vector first. eulerAngles depends on this exact order, so the
    // two must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Worked in double so the angles stay accurate right up to the gimbal lock at x = +-90.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    // Also keeps the divisions below from dividing by zero. Other lengths are scaled out, so the
    // quaternion need not be unit.
    if (n == 0.0) return Vector3::zero();
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // With R = Ry * Rx * Rz: m12 = -sin(x), (m10, m11) = cos(x) * (sin z, cos z),
    // (m02, m22) = cos(x) * (sin y, cos y).
    double cx = std::sqrt(m10 * m10 + m11 * m11);
    // cx is never negative, so x comes out in [-90, 90] before wrapping; a pitch of -30 is
    // therefore reported as 330.
    double ex = std::atan2(-m12, cx), ey, ez;
    if (cx > 1e-8) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Locked: only y -+ z matters, so put it all in y.
        ey = std::atan2(-m20, m00);
        // With z taken as 0, the first column of Ry * Rx is (cos y, 0, -sin y), which is why y is
        // read from m20 and m00.
        ez = 0.0;
    }
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {wrapDegrees(ex * toDeg), wrapDegrees(ey * toDeg), wrapDegrees(ez * toDeg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    // normalized() returns either a unit vector or zero, so the approximate comparison matches
    // only an axis too short to use.
    if (n == Vector3::zero()) return identity();
    float h = angleDeg * 0.5f * Mathf::Deg2Rad;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // q and -q are the same rotation; choosing w >= 0 keeps the angle at 180 or below. A turn of
    // 270 about +y is reported as 90 about -y.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angleDeg = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    // Near zero rotation the vector part is mostly rounding noise, so a fixed axis replaces it.
    axis = s > 1e-7f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // When up is parallel to f the cross product vanishes and roll is undefined, so the shortest
    // turn from +z is used.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    // The up axis is rebuilt at right angles to f and r; the up argument only settles the roll.
    return fromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::Dot(a, b);
    // Near 180 degrees both the cross product and 1 + d approach zero, leaving nothing reliable to
    // normalise.
    if (d < -0.999999f) {
        // Opposite: any axis at right angles will do.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // a lies along the x axis here, so +y is certain to give a usable perpendicular.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // (cross, 1 + dot) is the wanted quaternion scaled by 2cos(half angle), so normalising
    // finishes it without trigonometry. From +x to +y gives (0, 0, 1, 1), then (0, 0, 0.707,
    // 0.707), a 90 degree turn about z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // r is the rotation that leads from a to b. Taking |w| below measures the shorter way round,
    // and atan2 stays accurate for small angles and ignores the length of r.
    Quaternion r = Inverse(a) * b;
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n < 1e-20f) return identity();
    // Dividing the conjugate by the squared length makes this a true inverse for non-unit input as
    // well.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float n = std::sqrt(Dot(q, q));
    if (n < 1e-6f) return identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion e = b;
    float d = Dot(a, b);
    // A negative dot means b is stored with the sign that leads the long way round; negating it
    // keeps the rotation and shortens the arc.
    if (d < 0.0f) {
        e = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // This branch also catches a dot rounded slightly above 1, for which acos would give NaN.
    if (d > 0.9995f) {
        // Nearly the same: sin(theta) is too small to divide by, and a lerp is just as good.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(d);
        float s = std::sin(theta);
        // From the identity to 180 degrees about y, d is 0 and theta is 90 degrees; t = 0.5 gives
        // both weights 0.707, which is 90 degrees about y. Values of t outside [0, 1] extrapolate
        // along the same arc.
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Normalize({wa * a.x + wb * e.x, wa * a.y + wb * e.y, wa * a.z + wb * e.z, wa * a.w + wb * e.w});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping the weight of b has the same effect as negating b in SlerpUnclamped. The turn rate
    // is not constant over t, unlike Slerp.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t, wb = t * sign;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by a near-zero angle and lands exactly on to.
    if (angle < 1e-4f) return to;
    // 30 degrees allowed out of 90 gives t = 1/3. A negative maxDegrees gives a negative t and
    // turns away from to.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u(q.x, q.y, q.z);
    // The formula holds for unit q only; another length would distort the result rather than just
    // rotate v.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

} // namespace host
