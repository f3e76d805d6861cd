// How the soldier turns and walks: heading-only turns towards a point, a walk whose speed falls
// off the further the point is from straight ahead, and the legs' clip chosen by speed.
#include <algorithm>
#include <cmath>

#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"
#include "npc/ai.h"

namespace game {

namespace {

// The heading of q in degrees, [0, 360): the y of q.eulerAngles() worked out the same way, without
// the pitch and roll that every step of every walking soldier would throw away.
float headingOf(const host::Quaternion& q) {
    const double n = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (n == 0.0) return 0;
    const double qx = q.x / n, qy = q.y / n, qz = q.z / n, qw = q.w / n;
    const double m10 = 2.0 * (qx * qy + qw * qz), m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double ey = std::sqrt(m10 * m10 + m11 * m11) > 1e-8
                          ? std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy))
                          : std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    double r = std::fmod(ey * toDeg, 360.0);
    if (r < 0.0) r += 360.0;
    const auto f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f;
}

// A blend of `from` towards facing `direction`, with the pitch and roll taken out (the turn
// about y alone that Quaternion::Euler(0, heading, 0) makes).
host::Quaternion turnedTowards(const host::Quaternion& from, host::Vector3 direction, float t) {
    const host::Quaternion blended =
        host::Quaternion::Slerp(from, host::Quaternion::LookRotation(direction), t);
    const float half = headingOf(blended) * 0.5f * host::Mathf::Deg2Rad;
    return host::Quaternion(0.0f, std::sin(half), 0.0f, std::cos(half));
}

host::Vector3 flat(host::Vector3 v) { return {v.x, 0, v.z}; }

} // namespace

bool AI::MoveTowards(host::Vector3 position) {
    const host::Vector3 direction = flat(position - transform().position());
    if (direction.magnitude() < kArrivedDistance) {
        SetSpeed(0);
        return true;
    }
    transform().setRotation(
        turnedTowards(transform().rotation(), direction, rotationSpeed * host::Time::deltaTime()));
    const host::Vector3 forward = transform().forward();
    const float speedFactor = std::clamp(host::Vector3::Dot(forward, direction.normalized()), 0.0f, 1.0f);
    simpleMove(forward * (speedAmt_ * speedFactor));
    SetSpeed(speedFactor * speedAmt_);
    return false;
}

void AI::RotateTowards(host::Vector3 position) {
    SetSpeed(0);
    const host::Vector3 direction = flat(position - transform().position());
    if (direction.magnitude() < kTurnOnlyDistance) return;
    transform().setRotation(turnedTowards(transform().rotation(), direction,
                                          rotationSpeed * host::Time::deltaTime() * kRotateInPlaceFactor));
}

} // namespace game
