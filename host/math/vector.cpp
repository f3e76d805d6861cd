/*
 * Holds the vector operations that need a square root, trigonometry or a guard against tiny
 * lengths. The templates in the unnamed namespace carry the shared algorithms, and the members of
 * each vector type mostly forward to them, so a change there reaches every size that uses it.
 * SmoothDamp is the one operation that carries data between calls, through the velocity its caller
 * keeps.
 */
#include "host/math/vector.h"

namespace host {

namespace {

// Below this length a vector has no usable direction.
constexpr float kMinLength = 1e-5f;

// Angle between two vectors from their dot product and the length of their cross product;
// atan2 keeps small angles accurate where acos of the dot would not.
float angleDegrees(float dot, float crossLength, float lengthProduct) {
    // A near-zero vector has no direction, so the angle is defined as 0. The product serves only
    // this test, as atan2 needs no normalised inputs.
    if (lengthProduct < 1e-15f) return 0.0f;
    return std::atan2(crossLength, dot) * Mathf::Rad2Deg;
}

// One spring step shared by the vector SmoothDamps: V is Vector2 or Vector3.
template <class V>
V smoothDamp(const V& current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // No time has passed, so the position and velocity both stay as they were.
    if (deltaTime <= 0.0f) return current;
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // target is about to be moved by the speed limit, so the real destination is kept for the
    // overshoot test.
    V goal = target;
    // Shortening the gap the spring sees limits the speed to roughly maxSpeed.
    V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    // From 0 to 10 at rest, with smoothTime 1, deltaTime 0.5 and no speed limit in play: omega is
    // 2, change is -10 and temp is -10. The position becomes 10 - 20 * 0.3683 = 2.63 and the
    // velocity 7.37.
    V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V out = target + (change + temp) * decay;
    // A positive dot means the step went beyond the goal in the direction of travel, so it stops
    // there with no leftover velocity to cause a bounce.
    if (V::Dot(goal - current, out - goal) > 0.0f) {
        out = goal;
        velocity = V::zero();
    }
    return out;
}

template <class V>
V moveTowards(const V& current, const V& target, float maxDistanceDelta) {
    V d = target - current;
    float sq = d.sqrMagnitude();
    // Comparing squares avoids a square root, and the zero case avoids dividing by zero below. A
    // negative distance skips the arrival test and moves away from the target.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    // From (0, 0) towards (3, 4) by 2, the factor is 2 / 5 and the result is (1.2, 1.6).
    return current + d * (maxDistanceDelta / std::sqrt(sq));
}

template <class V>
V normalizedOf(const V& v) {
    float len = v.magnitude();
    // Callers can compare the result with zero() to detect input that had no direction.
    return len > kMinLength ? v / len : V::zero();
}

} // namespace

// Vector2

Vector2 Vector2::normalized() const { return normalizedOf(*this); }
float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return moveTowards(current, target, maxDistanceDelta);
}
float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // The z component of the 3D cross product; its sign tells which side of from the vector to
    // lies on.
    float cross = from.x * to.y - from.y * to.x;
    return angleDegrees(Dot(from, to), std::fabs(cross), from.magnitude() * to.magnitude());
}
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}
Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Past this test sq is greater than zero, so the division below is valid.
    if (sq <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sq));
}
Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
    // Removes the component along normal twice, which assumes a unit normal: (1, -1) against (0,
    // 1) becomes (1, 1).
    return direction - normal * (2.0f * Dot(normal, direction));
}
Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

// Vector3

Vector3 Vector3::normalized() const { return normalizedOf(*this); }
float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return moveTowards(current, target, maxDistanceDelta);
}
float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return angleDegrees(Dot(from, to), Cross(from, to).magnitude(), from.magnitude() * to.magnitude());
}
// Only the sign of the dot with axis is used, so axis need not be unit length, and the size of the
// angle does not depend on it.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}
Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sq));
}
Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.sqrMagnitude();
    // Projecting onto a near-zero vector gives zero, so ProjectOnPlane then returns v unchanged.
    if (sq < 1e-15f) return zero();
    // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) onto (2, 0,
    // 0) has factor 6 / 4 and gives (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sq);
}
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}
Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // As in 2D, normal must be unit length or the reflected vector is skewed.
    return direction - normal * (2.0f * Dot(normal, direction));
}
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

// Vector4

Vector4 Vector4::normalized() const { return normalizedOf(*this); }
float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    return moveTowards(current, target, maxDistanceDelta);
}

} // namespace host
