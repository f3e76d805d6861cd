#pragma once
// Values the physics module hands to behaviours: ray hits, collisions, controller hits.
#include <vector>

#include "host/core/ref.h"
#include "host/math/vector.h"

namespace host {

class Collider;
class Rigidbody;
class CharacterController;
class GameObject;
class Transform;

// Whether a query reports trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : unsigned {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// Which sides of a character controller touched something during its last Move.
enum CollisionFlags : unsigned {
    CollisionFlagsNone = 0,
    CollidedSides = 1u << 0,
    CollidedAbove = 1u << 1,
    CollidedBelow = 1u << 2,
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody; // the struck collider's body, empty for static colliders
    Ref<Transform> transform;
    Ref<GameObject> gameObject;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal; // points from the other collider towards the receiver
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// What a receiver of OnCollision* is told about the other side of the contact.
struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;
    Ref<GameObject> gameObject;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity; // the other side's velocity relative to the receiver's
};

// What a character controller's object is told when its Move runs into a collider.
struct ControllerColliderHit {
    Ref<CharacterController> controller;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<Transform> transform;
    Ref<GameObject> gameObject;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0;
};

} // namespace host
