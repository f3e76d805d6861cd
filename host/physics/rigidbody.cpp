/*
 * Keeps a body's settings in plain fields and its motion in the Bullet body held by Sim. Changes
 * to mass, gravity, kinematic state and constraints are stored and reported to PhysicsWorld, while
 * velocities, forces and sleep act directly on the Bullet body. Those direct calls pass through
 * ensureLive first, because construction only enlists the component. MovePosition and MoveRotation
 * leave a target in Sim for the physics module to carry out.
 */
#include "host/physics/rigidbody.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/physics/bullet_state.h"
#include "host/physics/physics_world.h"

namespace host {

// Goes through the accessors instead of the fields, so a reflected write gets the same clamping,
// and the same notice to PhysicsWorld, as a call from code.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.property<float>(
        "mass", [](const Rigidbody& b) { return b.mass(); }, [](Rigidbody& b, float v) { b.setMass(v); });
    t.property<float>(
        "drag", [](const Rigidbody& b) { return b.drag(); }, [](Rigidbody& b, float v) { b.setDrag(v); });
    t.property<float>(
        "angularDrag", [](const Rigidbody& b) { return b.angularDrag(); },
        [](Rigidbody& b, float v) { b.setAngularDrag(v); });
    t.property<bool>(
        "useGravity", [](const Rigidbody& b) { return b.useGravity(); },
        [](Rigidbody& b, bool v) { b.setUseGravity(v); });
    t.property<bool>(
        "isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
        [](Rigidbody& b, bool v) { b.setIsKinematic(v); });
    t.property<int>(
        "constraints", [](const Rigidbody& b) { return int(b.constraints()); },
        [](Rigidbody& b, int v) { b.setConstraints(unsigned(v)); });
    t.property<bool>(
        "freezeRotation", [](const Rigidbody& b) { return b.freezeRotation(); },
        [](Rigidbody& b, bool v) { b.setFreezeRotation(v); });
    t.property<float>(
        "maxAngularVelocity", [](const Rigidbody& b) { return b.maxAngularVelocity(); },
        [](Rigidbody& b, float v) { b.setMaxAngularVelocity(v); });
    t.property<Vector3>(
        "velocity", [](const Rigidbody& b) { return b.velocity(); },
        [](Rigidbody& b, Vector3 v) { b.setVelocity(v); });
    t.property<Vector3>(
        "angularVelocity", [](const Rigidbody& b) { return b.angularVelocity(); },
        [](Rigidbody& b, Vector3 v) { b.setAngularVelocity(v); });
    t.method("Sleep", &Rigidbody::Sleep);
    t.method("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::Rigidbody() : sim_(std::make_unique<Sim>()) {
    // Without a current World physics_ stays null, and setters such as setMass merely store their
    // value.
    if (World* w = World::current()) {
        physics_ = &PhysicsWorld::of(*w);
        physics_->enlist(*this);
    }
}

// Defined here because unique_ptr needs the complete Sim to delete it, and the header only
// declares that type.
Rigidbody::~Rigidbody() = default;

void Rigidbody::onRemoved() {
    if (physics_) physics_->forget(*this);
}

// Adopts a body that is still waiting, using syncStructure so that a mere getter does not pay for
// a look at every transform. The Bullet body may still be null afterwards, which is why callers
// test it.
void Rigidbody::ensureLive() const {
    if (physics_ && !sim_->live) physics_->syncStructure();
}

void Rigidbody::setMass(float m) {
    // Bullet takes a mass of zero to mean a static body, so setMass(0) stores 1e-7 and the body
    // stays dynamic.
    mass_ = std::max(m, 1e-7f);
    if (physics_) physics_->bodyChanged(*this);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (physics_) physics_->bodyChanged(*this);
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (physics_) physics_->bodyChanged(*this);
}

void Rigidbody::setConstraints(unsigned c) {
    constraints_ = c & FreezeAll;
    if (physics_) physics_->bodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    ensureLive();
    return sim_->body ? fromBt(sim_->body->getLinearVelocity()) : Vector3{};
}

void Rigidbody::setVelocity(Vector3 v) {
    ensureLive();
    if (!sim_->body) return;
    sim_->body->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so a new velocity would have no effect until something
    // else woke it.
    sim_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    ensureLive();
    return sim_->body ? fromBt(sim_->body->getAngularVelocity()) : Vector3{};
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    ensureLive();
    if (!sim_->body) return;
    sim_->body->setAngularVelocity(toBt(w));
    sim_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    ensureLive();
    // A target set by MovePosition is reported at once, before the step that carries it out.
    // Otherwise the simulated pose counts, or the transform while the body is outside the Bullet
    // world.
    if (sim_->hasMovePosition) return sim_->movePosition;
    return sim_->body && sim_->inWorld ? fromBt(sim_->body->getWorldTransform().getOrigin())
                                       : transform().position();
}

Quaternion Rigidbody::rotation() const {
    ensureLive();
    if (sim_->hasMoveRotation) return sim_->moveRotation;
    return sim_->body && sim_->inWorld ? fromBt(sim_->body->getWorldTransform().getRotation())
                                       : transform().rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    ensureLive();
    if (!sim_->body || isKinematic_) return;
    btRigidBody& b = *sim_->body;
    // Forces accumulate until the step integrates them; impulses change the velocity immediately.
    // Bullet divides both by the mass, so the two mass-independent modes multiply by it first.
    // With mass 2 and a vector of length 10, Force accelerates by 5 and Acceleration by 10,
    // Impulse adds a speed of 5 and VelocityChange 10.
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(toBt(force));
        break;
    case ForceMode::Acceleration:
        b.applyCentralForce(toBt(force * mass_));
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(toBt(force));
        break;
    case ForceMode::VelocityChange:
        b.applyCentralImpulse(toBt(force * mass_));
        break;
    }
    b.activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    ensureLive();
    if (!sim_->body || isKinematic_) return;
    btRigidBody& b = *sim_->body;
    btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    // Acceleration-like modes ignore the body's inertia.
    case ForceMode::Acceleration:
        // Written straight into the velocity, so the effect of one step is worked out here: 10
        // about y with a 0.02 s step adds 0.2 rad/s. The angular factor removes the share of
        // locked axes.
        b.setAngularVelocity(b.getAngularVelocity() +
                             t * b.getAngularFactor() * World::require().time().fixedDeltaTime);
        break;
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
        break;
    }
    b.activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

// Only records the target; a second call before the step replaces the first.
void Rigidbody::MovePosition(Vector3 p) {
    ensureLive();
    sim_->hasMovePosition = true;
    sim_->movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    ensureLive();
    sim_->hasMoveRotation = true;
    sim_->moveRotation = q.normalized();
}

void Rigidbody::Sleep() {
    ensureLive();
    if (sim_->body && !isKinematic_) {
        // Velocities are cleared before the state changes, or the body would resume its old motion
        // on waking.
        sim_->body->setLinearVelocity(btVector3(0, 0, 0));
        sim_->body->setAngularVelocity(btVector3(0, 0, 0));
        sim_->body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    ensureLive();
    if (sim_->body) sim_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    ensureLive();
    return sim_->body && !isKinematic_ && sim_->body->getActivationState() == ISLAND_SLEEPING;
}

} // namespace host
