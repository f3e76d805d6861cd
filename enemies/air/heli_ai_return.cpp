/*
 * Flies the helicopter towards its exit point and, in the same Update, withdraws the static orders
 * that HeliAI's timetable gave during the arrival.
 */
#include "enemies/air/heli_ai_return.h"

#include "enemies/air/heli_ai.h"
#include "enemies/air/heli_flight.h"
#include "enemies/air/heli_script_invoke.h"
#include "host/core/time.h"

namespace game {

void HeliAIReturn::Reflect(host::TypeBuilder<HeliAIReturn>& t) {
    t.field("verticalDistance", &HeliAIReturn::verticalDistance);
    t.field("maxMovementSpeed", &HeliAIReturn::maxMovementSpeed);
    t.field("target", &HeliAIReturn::target);
    t.field("heliChild", &HeliAIReturn::heliChild);
}

void HeliAIReturn::Update() {
    if (target) {
        host::Vector3 goal = target->position();
        goal.y += verticalDistance;
        transform().setPosition(
            air::flightStep(transform().position(), goal, maxMovementSpeed, host::Time::deltaTime()));
    }
    // Outside the target check, so the orders are withdrawn even when no marker is set. Repeating
    // it each frame also overrides an order raised again while this leg runs.
    HeliAI::heliEnemiesJumpOut = false;
    HeliScriptInvoke::shouldInstanteH_enemy = false;
}

} // namespace game
