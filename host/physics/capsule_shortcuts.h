#pragma once
// Answers about an upright capsule (its segment along the world's y axis) against the shapes of
// a scene, found without the general convex solver and exactly as it would find them: that a
// sweep or an overlap test cannot touch a shape, and where a capsule dropping straight down lands
// on the flat face of a box. When a shortcut cannot be sure it says so and the solver is asked.
#include <btBulletCollisionCommon.h>

namespace host {

struct UprightCapsule {
    btScalar radius = 0;
    btScalar halfHeight = 0; // half the straight part between the two caps
};

// The solver reports a touch once a sweep comes within a millimetre of a shape; a sweep that
// keeps farther than this from a shape can never touch it.
constexpr btScalar kSweepClearance = 0.002f; // metres

// Whether the capsule moved from centre a to centre b stays farther than clearance from the
// object's shape the whole way (a == b: the capsule standing at a). False means "maybe".
bool capsuleClearOf(const UprightCapsule& capsule, const btVector3& a, const btVector3& b,
                    const btCollisionObject& object, btScalar clearance);

enum class DropAnswer { Unknown, Miss, Hit };

struct DropHit {
    btScalar fraction = 1; // of the way from a to b
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0}; // where the capsule touches the box's face
};

// The capsule moving straight down from centre a to centre b against a box object: Hit with
// where it first touches the box's upward face, Miss when it never reaches that face's plane,
// Unknown when the touch could be at an edge or corner, or the capsule starts touching.
DropAnswer capsuleDropOntoBox(const UprightCapsule& capsule, const btVector3& a, const btVector3& b,
                              const btCollisionObject& object, DropHit& hit);

} // namespace host
