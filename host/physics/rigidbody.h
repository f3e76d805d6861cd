#pragma once
// A moving body driven by the physics steps: gravity, forces, velocities and contacts. Its
// shape is made of the solid convex colliders on the same object; it may be added at run time
// to an object that already has colliders. A kinematic body is moved by MovePosition /
// MoveRotation or its transform, and pushes dynamic bodies without being pushed.
#include <memory>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/quaternion.h"
#include "host/physics/physics_types.h"

class btRigidBody;
class btCompoundShape;

namespace host {

class PhysicsWorld;
class Collider;

class Rigidbody : public Component {
public:
    static constexpr const char* typeName = "Rigidbody";
    static void Reflect(TypeBuilder<Rigidbody>& t);

    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float m);
    // Linear and angular drag: velocity is multiplied by 1 / (1 + dt × drag) each step.
    float drag() const { return drag_; }
    void setDrag(float d) { drag_ = d < 0 ? 0 : d; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned c);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
    void setFreezeRotation(bool on) {
        setConstraints(on ? constraints_ | FreezeRotation : constraints_ & ~FreezeRotation);
    }

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }

    // Where the body is in the simulation (its transform is written after every step).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there during the next step (pushing what is in the way);
    // dynamic bodies are placed there at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void onRemoved() override;

    // ---- for the physics module
    struct Sim;
    Sim& sim() const { return *sim_; }
    PhysicsWorld* physics() const { return physics_; }
    void detachPhysics() { physics_ = nullptr; }

private:
    void ensureLive() const;

    std::unique_ptr<Sim> sim_;
    PhysicsWorld* physics_ = nullptr;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    unsigned constraints_ = RigidbodyConstraintsNone;
    float maxAngularVelocity_ = 7;
};

} // namespace host
