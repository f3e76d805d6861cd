#pragma once
// Internal to the physics module: the Bullet objects behind colliders and bodies, and
// conversions between the host's math types and Bullet's.
#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "host/math/quaternion.h"
#include "host/math/vector.h"

namespace host {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
// The host's quaternions and Bullet's use the same component layout and product.
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) {
    return Quaternion(float(q.x()), float(q.y()), float(q.z()), float(q.w()));
}

// What a Bullet collision object stands for (its user index).
enum class ActorKind : int { None = 0, Collider = 1, Body = 2 };

// Flags kept in a collision object's second user index.
enum ActorFlags : int {
    ActorMoves = 1 << 0,      // a body or a character controller: pairs with everything
    ActorController = 1 << 1, // a character controller
};

struct ColliderState {
    // Built by Collider::buildShape.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> meshData; // triangles a mesh shape reads
    std::shared_ptr<const void> heightData;            // samples a height field reads
    btTransform pose = btTransform::getIdentity();     // shape inside the object, scale applied

    // A collider that is not part of a body has its own collision object.
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* body = nullptr;      // the body whose compound holds the shape
    Rigidbody* ownerBody = nullptr; // the body it moves with (for standalone triggers too)
    int childIndex = -1;
    btTransform childPose = btTransform::getIdentity(); // pose inside the body's compound
    bool controller = false;

    uint64_t serial = 0;                  // registration order: the order contacts are reported in
    const Transform* transform = nullptr; // cached for the per-query look at every transform
    const GameObject* owner = nullptr;
    unsigned transformVersion = 0;
    bool transformKnown = false;
    Vector3 builtScale{1, 1, 1};
    bool geometryDirty = true;
    bool live = false;    // adopted by the module (has an object and a transform)
    bool inWorld = false; // its shape takes part (standalone object added, or in a body)
};

// A ray result callback base that remembers which child of a compound was struck.
inline int childIndexOf(const btCollisionWorld::LocalRayResult& r) {
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}
inline int childIndexOf(const btCollisionWorld::LocalConvexResult& r) {
    return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

} // namespace host

#include <vector>

#include "host/physics/rigidbody.h"

namespace host {

struct Rigidbody::Sim {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children; // compound children in order
    uint64_t serial = 0;
    unsigned transformVersion = 0;
    bool transformKnown = false;
    bool live = false;
    bool inWorld = false;
    bool compoundDirty = true;
    bool propertiesDirty = true;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool movedByTarget = false;
    Vector3 movePosition{};
    Quaternion moveRotation = Quaternion::identity();
    Vector3 velocityBeforeStep{};
};

} // namespace host
