/*
 * Defines plain value types whose cheap arithmetic is inline, while operations with thresholds or
 * longer algorithms are defined in vector.cpp. The three types follow the same pattern: static
 * functions return new values, and the compound operators and the Normalize() without arguments
 * change the object in place. Conversions between sizes are explicit, so a component is not
 * dropped or added unnoticed. Lengths and angles build on sqrMagnitude and Dot, and angles are in
 * degrees.
 */
#pragma once
// 2, 3 and 4 component float vectors. World space is left-handed: +x right, +y up, +z forward.
// == and != are approximate (squared distance below 1e-10) so positions that went through a
// little arithmetic still compare equal.
#include <cassert>

#include "host/math/mathf.h"

namespace host {

// Declared early because the narrowing constructors take the larger types by reference before
// those are defined.
struct Vector3;
struct Vector4;

// Two floats with no invariant: any values are accepted, and nothing is normalised unless asked
// for.
struct Vector2 {
    float x = 0.0f, y = 0.0f;

    // A default-constructed vector is zero, not uninitialised, because of the member initialisers.
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z.
    constexpr explicit Vector2(const Vector3& v);

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Returns a reference so that v[i] = value works. The check is an assert and disappears when
    // NDEBUG is defined; any index other than 0 then selects y.
    float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    // Read-only counterpart that returns a copy, so the component cannot be changed through a
    // const vector.
    float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    // Enough for comparing lengths, and cheaper than magnitude() because it needs no square root.
    // The square of a length limit has to be used with it: to test for 5 units, compare with 25.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Returns zero rather than dividing when the length is 1e-5 or less, so the result is not
    // guaranteed to be unit length.
    Vector2 normalized() const;
    // Changes this vector, unlike the static Normalize(v) below, which leaves its argument alone
    // and returns the result. A vector too short to normalise becomes zero.
    void Normalize() { *this = normalized(); }

    // Each component reads only its own counterpart, so adding a vector to itself works.
    Vector2& operator+=(const Vector2& o) {
        x += o.x, y += o.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& o) {
        x -= o.x, y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s, y *= s;
        return *this;
    }
    // s is taken by value, so v /= v.x divides both components by the original x. There is no zero
    // check; dividing by 0 gives infinities or NaN.
    Vector2& operator/=(float s) {
        x /= s, y /= s;
        return *this;
    }

    // Equals the product of the lengths times the cosine of the angle, so it is zero at right
    // angles and negative when the vectors point apart.
    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // Multiplies component by component, in contrast to Dot, which sums the products to a single
    // number.
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(const Vector2& a, const Vector2& b);
    // t is clamped to [0, 1], so the result stays between a and b; LerpUnclamped goes beyond them
    // for other values.
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    // Moves in a straight line by at most maxDistanceDelta and returns target itself once within
    // reach, so repeated calls do arrive.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // Shortens v to maxLength while keeping its direction; a vector already within the limit comes
    // back unchanged.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Bounces direction off a surface whose normal has unit length; which of its two sides the
    // normal points to makes no difference.
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
    // Works per component, so the result can be a mix of both inputs: (1, 5) and (3, 2) give (1,
    // 2). Paired with Max it yields the corners of a bounding box.
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
    // velocity is both input and output: the caller keeps it between calls, starting from zero for
    // a start at rest, and passes the same variable each time. Resetting it every step would make
    // the motion sluggish. smoothTime is roughly the time taken to reach the target.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

// Used for positions, directions and scales alike; the type does not record which, so unit length
// is up to the caller where a function needs it.
struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // z is 0 unless given, which places a 2D point on the z = 0 plane.
    constexpr explicit Vector3(const Vector2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    // Drops w.
    constexpr explicit Vector3(const Vector4& v);

    // Returned by value from constexpr functions, so these constants can be used in other globals'
    // initialisers without depending on initialisation order.
    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Without the assert, indices other than 0 and 1 fall through to z.
    float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Code that needs a true direction should test the result against zero(), as
    // Quaternion::AngleAxis and LookRotation do.
    Vector3 normalized() const;
    void Normalize() { *this = normalized(); }

    Vector3& operator+=(const Vector3& o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s, y *= s, z *= s;
        return *this;
    }
    // No zero check here either, and the divisor is a copy, so dividing by one of the vector's own
    // components is consistent.
    Vector3& operator/=(float s) {
        x /= s, y /= s, z /= s;
        return *this;
    }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, with a length equal to the area they span, so parallel inputs
    // give zero. Swapping the arguments flips the sign: up x forward is +x, while forward x up is
    // -x.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle from -> to, negative when the turn is clockwise seen looking along axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // The part of v that lies along onNormal, which need not be unit length.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // The part of v left after removing what lies along planeNormal, so for a usable normal the
    // two projections add up to v.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    // The speed limit applies to the whole vector rather than to each axis, so a capped move still
    // heads straight for the target.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

// Carries the smaller set of operations: it has no compound operators, angles or SmoothDamp. All
// four components count equally, so w takes part in lengths, dots and distances.
struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w is 0 unless given, so it must be passed explicitly where another value is needed.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Without the assert, indices outside 0 to 2 select w.
    float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const;
    // Scales all four components by the 4D length; it does not divide by w.
    void Normalize() { *this = normalized(); }

    static float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    // Component by component, w included.
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
};

// Defined here because reading the members of the larger type needs its full definition, which
// comes after the constructor's declaration.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
constexpr Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

// Arithmetic.
constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
// Lets the scalar stand on either side, which smoothDamp relies on for omega * change.
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
// Divides each component directly; a zero s is not caught, so callers such as normalizedOf check
// the length first.
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }

// Approximate comparison.
inline bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-10f; }
// Defined through == so the two stay opposites. A vector holding NaN compares unequal even to
// itself.
inline bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
// The limit corresponds to a distance of 1e-5. Equality does not chain: points at 0, 0.8e-5 and
// 1.6e-5 on one axis match their neighbours, but the first and last differ. That makes it
// unsuitable for hash keys or for telling very small vectors apart.
inline bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
// Uses the 4D distance, so a difference in w alone is enough to make two vectors unequal.
inline bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

} // namespace host
