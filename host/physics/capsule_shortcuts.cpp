#include "host/physics/capsule_shortcuts.h"

#include <cmath>

namespace host {

namespace {

// The box around the capsule's straight part moved from a to b, as seen from `frame`, grown by
// `grow` on every side: the whole swept capsule lies inside it.
void sweptBox(const UprightCapsule& capsule, const btVector3& a, const btVector3& b, const btTransform& frame,
              btScalar grow, btVector3& lo, btVector3& hi) {
    const btVector3 la = frame.invXform(a), lb = frame.invXform(b);
    // Half the straight part, turned into the frame (the basis' second row is world y there).
    const btVector3 axis = frame.getBasis().transpose() * btVector3(0, capsule.halfHeight, 0);
    const btVector3 reach = axis.absolute() + btVector3(grow, grow, grow);
    lo = la;
    lo.setMin(lb);
    hi = la;
    hi.setMax(lb);
    lo -= reach;
    hi += reach;
}

bool apart(const btVector3& lo1, const btVector3& hi1, const btVector3& lo2, const btVector3& hi2) {
    return lo1.x() > hi2.x() || hi1.x() < lo2.x() || lo1.y() > hi2.y() || hi1.y() < lo2.y() ||
           lo1.z() > hi2.z() || hi1.z() < lo2.z();
}

// How far the point p is from the segment a-b, looking down from above.
btScalar distanceAcross(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btScalar dx = b.x() - a.x(), dz = b.z() - a.z();
    const btScalar length2 = dx * dx + dz * dz;
    btScalar t = 0;
    if (length2 > 0)
        t = btClamped(((p.x() - a.x()) * dx + (p.z() - a.z()) * dz) / length2, btScalar(0), btScalar(1));
    const btScalar ox = a.x() + t * dx - p.x(), oz = a.z() + t * dz - p.z();
    return btSqrt(ox * ox + oz * oz);
}

// Spheres and capsules (other walkers) side by side: far enough apart seen from above.
bool roundShapeApart(const UprightCapsule& capsule, const btVector3& a, const btVector3& b,
                     const btCollisionShape& shape, const btTransform& pose, btScalar clearance) {
    btScalar reach = capsule.radius + clearance;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        reach += static_cast<const btSphereShape&>(shape).getRadius();
    } else {
        const auto& other = static_cast<const btCapsuleShape&>(shape);
        const btVector3 axis = pose.getBasis().getColumn(other.getUpAxis());
        // A tilted capsule's straight part reaches out sideways from its centre.
        reach +=
            other.getRadius() + other.getHalfHeight() * btSqrt(axis.x() * axis.x() + axis.z() * axis.z());
    }
    return distanceAcross(pose.getOrigin(), a, b) > reach;
}

} // namespace

bool capsuleClearOf(const UprightCapsule& capsule, const btVector3& a, const btVector3& b,
                    const btCollisionObject& object, btScalar clearance) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    const btScalar grow = capsule.radius + clearance;
    btVector3 lo, hi;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // In the box's own frame, so that a turned wall is not judged by its world bounds.
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        sweptBox(capsule, a, b, pose, grow, lo, hi);
        return apart(lo, hi, -half, half);
    }
    const int type = shape->getShapeType();
    if ((type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE) &&
        roundShapeApart(capsule, a, b, *shape, pose, clearance))
        return true;
    // Anything else by its bounds in the world, which hold all of it.
    btVector3 shapeLo, shapeHi;
    shape->getAabb(pose, shapeLo, shapeHi);
    sweptBox(capsule, a, b, btTransform::getIdentity(), grow, lo, hi);
    return apart(lo, hi, shapeLo, shapeHi);
}

DropAnswer capsuleDropOntoBox(const UprightCapsule& capsule, const btVector3& a, const btVector3& b,
                              const btCollisionObject& object, DropHit& hit) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return DropAnswer::Unknown;
    if (a.x() != b.x() || a.z() != b.z() || !(b.y() < a.y())) return DropAnswer::Unknown;
    const auto* box = static_cast<const btBoxShape*>(shape);
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btTransform& pose = object.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();

    // The face that looks most upward; a steep one is left to the solver.
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(basis[1][k]) > std::fabs(basis[1][axis])) axis = k;
    const btScalar side = basis[1][axis] < 0 ? -1 : 1;
    const btVector3 normal = basis.getColumn(axis) * side;
    if (normal.y() < btScalar(0.5)) return DropAnswer::Unknown;
    const btScalar plane = normal.dot(pose.getOrigin()) + half[axis];

    // The lower cap meets the face's plane first, at its point nearest the plane.
    const btVector3 foot = a - btVector3(0, capsule.halfHeight, 0);
    const btScalar gap = normal.dot(foot) - plane - capsule.radius;
    if (gap <= kSweepClearance) return DropAnswer::Unknown; // touching already: the solver decides
    const btScalar drop = gap / normal.y();
    const btVector3 contact = foot - btVector3(0, drop, 0) - normal * capsule.radius;

    // The box's edges are rounded by its margin: only the flat middle of the face is sure.
    const btVector3 local = pose.invXform(contact);
    const btScalar rim = box->getMargin() + btScalar(1e-4);
    for (int k = 0; k < 3; ++k)
        if (k != axis && std::fabs(local[k]) > half[k] - rim) return DropAnswer::Unknown;

    const btScalar length = a.y() - b.y();
    if (std::fabs(drop - length) <= btScalar(1e-5) * (btScalar(1) + length)) return DropAnswer::Unknown;
    if (drop > length) return DropAnswer::Miss; // never reaches the plane, so never the box
    hit.fraction = drop / length;
    hit.normal = normal;
    hit.point = contact;
    return DropAnswer::Hit;
}

} // namespace host
