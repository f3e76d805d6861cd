/*
 * Flies the helicopter to its hover point while a timetable set in Start raises and lowers static
 * flags and plays two sounds. The flags are shared by all instances and carry the orders to the
 * other helicopter scripts; the last entry hands over to the departure leg.
 */
#include "enemies/air/heli_ai.h"

#include "enemies/air/heli_ai_return.h"
#include "enemies/air/heli_flight.h"
#include "enemies/air/heli_script_invoke.h"
#include "enemies/air/heli_sound.h"
#include "host/core/time.h"

namespace game {

void HeliAI::Reflect(host::TypeBuilder<HeliAI>& t) {
    t.field("verticalDistance", &HeliAI::verticalDistance);
    t.field("maxMovementSpeed", &HeliAI::maxMovementSpeed);
    t.field("target", &HeliAI::target);
    t.field("helitarget", &HeliAI::helitarget);
    t.field("tooManyEnemiesSound", &HeliAI::tooManyEnemiesSound);
    t.field("shootShootSound", &HeliAI::shootShootSound);
    // Start schedules these methods by name, so the strings in both places must agree.
    t.method("ShouldInstantiateHeliEnemy", &HeliAI::ShouldInstantiateHeliEnemy);
    t.method("EnemiesJumpOut", &HeliAI::EnemiesJumpOut);
    t.method("TooManyEnmies", &HeliAI::TooManyEnmies);
    t.method("ShootEnmies", &HeliAI::ShootEnmies);
    t.method("heliReadyToFly", &HeliAI::heliReadyToFly);
}

void HeliAI::Start() {
    heliArrival = true;
    // All delays count from Start, not from the entry before.
    Invoke("ShouldInstantiateHeliEnemy", 5);
    Invoke("EnemiesJumpOut", 11);
    Invoke("TooManyEnmies", 22);
    Invoke("ShootEnmies", 24);
    Invoke("heliReadyToFly", 30);
}

void HeliAI::Update() {
    if (!target) return;
    host::Vector3 goal = target->position();
    goal.y -= verticalDistance;
    // With the goal 100 units off along one axis, a speed of 20 and dt 0.02, the step is 0.4 in
    // the positive direction (2 against 0.4) but 2 in the negative one (-2 against -0.4).
    transform().setPosition(
        air::flightStep(transform().position(), goal, maxMovementSpeed, host::Time::deltaTime()));
}

void HeliAI::ShouldInstantiateHeliEnemy() { HeliScriptInvoke::shouldInstanteH_enemy = true; }
void HeliAI::EnemiesJumpOut() { heliEnemiesJumpOut = true; }
void HeliAI::TooManyEnmies() { air::playOnOwnSource(*this, tooManyEnemiesSound, 1); }
void HeliAI::ShootEnmies() { air::playOnOwnSource(*this, shootShootSound, 1); }

void HeliAI::heliReadyToFly() {
    heliArrival = false;
    // HeliAIReturn lowers this flag again in its own Start.
    HeliAIReturn::heliDepart = true;
}

} // namespace game
