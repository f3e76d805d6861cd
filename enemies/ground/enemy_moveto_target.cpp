#include "enemies/ground/enemy_moveto_target.h"

#include "host/core/time.h"
#include "host/core/world.h"

namespace game {

namespace {
constexpr float landedWithin = 1;
constexpr float collapseRate = -100; // degrees per second about the parachute's own x axis
// Removed once the parachute's x angle has come round into [0, 90], past half a turn.
constexpr float removeAtOrBelow = 260;
} // namespace

void EnemyMovetoTarget::Update() {
    host::Transform* chute = transform().Find("Parachute");
    firstChild = chute ? &chute->gameObject() : nullptr;
    if (!chute || !target) return;
    const host::Vector3 goal = target->position();
    const float dt = host::Time::deltaTime();
    if (host::Vector3::Distance(transform().position(), goal) > landedWithin) {
        transform().setPosition(host::Vector3::MoveTowards(transform().position(), goal, pspeed * dt));
        return;
    }
    chute->Rotate({collapseRate * dt, 0, 0});
    if (chute->eulerAngles().x <= removeAtOrBelow) host::Destroy(&chute->gameObject());
}

} // namespace game
