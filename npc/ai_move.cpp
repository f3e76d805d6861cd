// How the soldier turns and walks: heading-only turns towards a point, a walk whose speed falls
// off the further the point is from straight ahead, and the legs' clip chosen by speed.
#include <algorithm>

#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/quaternion.h"
#include "npc/ai.h"

namespace game {

namespace {

// A blend of `from` towards facing `direction`, with the pitch and roll taken out.
host::Quaternion turnedTowards(const host::Quaternion& from, host::Vector3 direction, float t) {
    host::Quaternion blended = host::Quaternion::Slerp(from, host::Quaternion::LookRotation(direction), t);
    return host::Quaternion::Euler(0, blended.eulerAngles().y, 0);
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
