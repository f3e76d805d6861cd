/*
 * Forwards static physics calls to the PhysicsWorld of the current World, which is looked up per
 * call, so no state is kept here. Ray queries turn away degenerate directions where they build the
 * Ray themselves. Capsule and sphere queries build a temporary Bullet shape on the stack, ask for
 * overlaps and either test the result for emptiness or wrap the raw collider pointers in Refs.
 */
#include "host/physics/physics.h"

#include <cmath>

#include "host/core/world.h"
#include "host/physics/bullet_state.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace host {
namespace {

PhysicsWorld& physics() { return PhysicsWorld::of(World::require()); }

// Keeps the order of the input, so callers receive colliders in the order that
// PhysicsWorld::overlap sorted them.
std::vector<Ref<Collider>> refs(const std::vector<Collider*>& found) {
    std::vector<Ref<Collider>> out;
    out.reserve(found.size());
    for (Collider* c : found)
        out.emplace_back(c);
    return out;
}

// A capsule from a to b (cap centres) as a Bullet shape along its local y and a pose.
std::vector<Collider*> capsuleOverlap(Vector3 a, Vector3 b, float radius, uint32_t mask,
                                      QueryTriggerInteraction q, bool firstOnly) {
    // The floor keeps a zero or negative radius from making a degenerate shape; such a query acts
    // almost as a point or line test.
    radius = std::max(radius, 1e-4f);
    Vector3 axis = b - a;
    float length = axis.magnitude();
    // Bullet's capsule stands along y, so it is turned onto the axis from a to b. When the ends
    // nearly meet, dividing by the length would give no usable axis; the shape is then practically
    // a sphere and needs no turn.
    Quaternion turn =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / length) : Quaternion::identity();
    // Bullet's height is the distance between the cap centres, not the full length: centres 2
    // apart with radius 0.5 make a capsule 3 long. Its origin is the middle, hence the midpoint in
    // the pose.
    btCapsuleShape capsule(radius, length);
    btTransform pose(toBt(turn), toBt((a + b) * 0.5f));
    return physics().overlap(capsule, pose, mask, q, firstOnly);
}

std::vector<Collider*> sphereOverlap(Vector3 c, float radius, uint32_t mask, QueryTriggerInteraction q,
                                     bool firstOnly) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    // A sphere looks the same however it is turned, so the pose carries just the position.
    return physics().overlap(sphere, btTransform(btQuaternion::getIdentity(), toBt(c)), mask, q, firstOnly);
}

} // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, Q q) {
    // A zero vector points nowhere, so the cast counts as a miss before a Ray is built.
    if (direction.sqrMagnitude() == 0) return false;
    return physics().raycast(Ray(origin, direction), maxDistance, mask, q, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      Q q) {
    if (direction.sqrMagnitude() == 0) return false;
    return physics().raycast(Ray(origin, direction), maxDistance, mask, q, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, Q q) {
    return physics().raycast(ray, maxDistance, mask, q, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, Q q) {
    return physics().raycast(ray, maxDistance, mask, q, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, Q q) {
    return physics().raycastAll(ray, maxDistance, mask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask mask, Q q) {
    // Same rule as for Raycast, with an empty list as the miss.
    if (direction.sqrMagnitude() == 0) return {};
    return physics().raycastAll(Ray(origin, direction), maxDistance, mask, q);
}

bool Physics::Linecast(Vector3 start, Vector3 end, LayerMask mask, Q q) {
    Vector3 d = end - start;
    float length = d.magnitude();
    // Coinciding ends leave no direction to cast along, so this is a miss even when the point lies
    // inside a collider.
    if (length == 0) return false;
    return physics().raycast(Ray(start, d), length, mask, q, nullptr);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask, Q q) {
    Vector3 d = end - start;
    float length = d.magnitude();
    if (length == 0) return false;
    return physics().raycast(Ray(start, d), length, mask, q, &hit);
}

bool Physics::CheckCapsule(Vector3 start, Vector3 end, float radius, LayerMask mask, Q q) {
    // One collider is enough to answer, so the list is asked to stop at a single entry.
    return !capsuleOverlap(start, end, radius, mask, q, true).empty();
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(Vector3 start, Vector3 end, float radius, LayerMask mask,
                                                   Q q) {
    return refs(capsuleOverlap(start, end, radius, mask, q, false));
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask, Q q) {
    return !sphereOverlap(center, radius, mask, q, true).empty();
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask, Q q) {
    return refs(sphereOverlap(center, radius, mask, q, false));
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The sense flips on the way: this call speaks of ignoring, the PhysicsWorld of colliding.
    physics().setLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // The matrix answers that layers outside its range collide, so for those this returns false,
    // meaning not ignored.
    return !physics().layerMatrix().collides(layer1, layer2);
}

Vector3 Physics::gravity() { return physics().gravity(); }
void Physics::setGravity(Vector3 g) { physics().setGravity(g); }
bool Physics::queriesHitTriggers() { return physics().queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool on) { physics().queriesHitTriggers = on; }

} // namespace host
