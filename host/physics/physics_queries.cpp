// Ray and overlap queries of the physics module.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/core/game_object.h"
#include "host/physics/bullet_state.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "host/physics/rigidbody.h"

namespace host {
namespace {

// Keeps the nearest hit along with the child shape that was struck. Bullet's own closest-hit
// callback stores just the object, while colliderOf needs the child as well to name the collider.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}
    // Replaces Bullet's group and mask test with the query's own layer and trigger rules. It runs
    // per broadphase candidate, so refused objects never reach the exact shape test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::queryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_,
                                          triggers_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet reports a hit here only when it is nearer than the best so far, so the child
        // stored last belongs to the hit that is kept.
        child = childIndexOf(r);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    int child = -1;
    uint32_t mask_;
    bool triggers_;
};

// Collects hits along the entire ray in the order Bullet finds them, which need not be by
// distance; raycastAll sorts them afterwards.
struct AllRays : btCollisionWorld::RayResultCallback {
    AllRays(uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::queryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_,
                                          triggers_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Hit h;
        h.object = r.m_collisionObject;
        h.child = childIndexOf(r);
        h.fraction = float(r.m_hitFraction);
        // Depending on the shape, Bullet gives the normal in world space or in the object's own
        // space; the latter is rotated into the world.
        h.normal = normalInWorld ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back(h);
        // The base class's hasHit() reads this field.
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction; // keep looking along the whole ray
    }
    struct Hit {
        const btCollisionObject* object;
        int child;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;
    uint32_t mask_;
    bool triggers_;
};

// Gathers the colliders that touch a probe shape, listing a collider once however many contact
// points it has.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject* probe, const btCollisionObject* exclude, uint32_t mask, bool triggers)
        : probe_(probe), exclude_(exclude), mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The excluded object lets a caller leave one object out of its own query; when null it
        // rules out nothing.
        return o != exclude_ && o != probe_ && PhysicsWorld::queryAccepts(o, mask_, triggers_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports close pairs that do not touch yet, with a positive distance. A gap
        // above 0.0001 is not an overlap.
        if (cp.getDistance() > 1e-4f) return 0;
        // The probe may arrive as either side of the pair, so the other object and its child index
        // must be taken from the same, opposite side.
        bool firstIsProbe = w0->getCollisionObject() == probe_;
        const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        int child = firstIsProbe ? index1 : index0;
        if (Collider* c = PhysicsWorld::colliderOf(other, child))
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    std::vector<Collider*> found;
    const btCollisionObject* probe_;
    const btCollisionObject* exclude_;
    uint32_t mask_;
    bool triggers_;
};

// How far along the ray anything can be: up to where it leaves the bounds of everything in the
// world (Bullet needs a finite segment; a long one would cost precision). -1 when it misses.
float reachInside(const btBroadphaseInterface& broadphase, const Ray& ray, float maxDistance) {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    // Clips the ray against one pair of bounding planes per axis. From x = 0 along +x with bounds
    // from 5 to 20, and the other axes inside theirs, enter becomes 4.99 and exit 20.01, so an
    // infinite maxDistance shrinks to 20.01. Starting enter at 0 discards bounds lying wholly
    // behind the origin.
    float enter = 0, exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // The small padding keeps surfaces lying right on the bounds within reach.
        float a = float(lo[axis]) - 0.01f, b = float(hi[axis]) + 0.01f;
        // A ray parallel to these planes never crosses them, and dividing by d would overflow; it
        // either runs between them or misses.
        if (std::fabs(d) < 1e-12f) {
            if (o < a || o > b) return -1;
            continue;
        }
        float t0 = (a - o) / d, t1 = (b - o) / d;
        // Going in the negative direction, the ray meets the upper plane first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return -1;
    }
    return exit;
}

void fill(RaycastHit& out, Collider& c, const Ray& ray, float distance, const btVector3& normal) {
    out.distance = distance;
    out.point = ray.GetPoint(distance);
    // Normalizing a zero vector would divide by zero, so it is passed on as it is.
    out.normal = fromBt(normal.length2() > 0 ? normal.normalized() : normal);
    out.collider = Ref<Collider>(&c);
    out.rigidbody = c.attachedRigidbody();
    out.transform = Ref<Transform>(&c.transform());
    out.gameObject = Ref<GameObject>(&c.gameObject());
}

} // namespace

float PhysicsWorld::queryReach(const Ray& ray, float maxDistance) {
    // Unlike the queries below, this does not call sync(), so the bounds are those of the
    // broadphase as it stands.
    return reachInside(*bullet().getBroadphase(), ray, maxDistance);
}

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, uint32_t mask, QueryTriggerInteraction q,
                           RaycastHit* hit) {
    // Must come before the reach is computed, since that reads the broadphase bounds, which have
    // to include moves made since the last step.
    sync();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(maxDistance > 0)) return false;
    float length = reachInside(*bullet().getBroadphase(), ray, maxDistance);
    if (length <= 0) return false;
    btVector3 from = toBt(ray.origin), to = toBt(ray.GetPoint(length));
    ClosestRay cb(from, to, mask, hitsTriggers(q));
    bullet().rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = colliderOf(cb.m_collisionObject, cb.child);
    if (!c) return false;
    // The hit fraction is relative to the clipped segment, not to maxDistance: 0.25 of a 20 m
    // segment is 5 m.
    if (hit) fill(*hit, *c, ray, float(cb.m_closestHitFraction) * length, cb.m_hitNormalWorld);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, uint32_t mask,
                                                 QueryTriggerInteraction q) {
    sync();
    std::vector<RaycastHit> out;
    if (!(maxDistance > 0)) return out;
    float length = reachInside(*bullet().getBroadphase(), ray, maxDistance);
    if (length <= 0) return out;
    btVector3 from = toBt(ray.origin), to = toBt(ray.GetPoint(length));
    AllRays cb(mask, hitsTriggers(q));
    bullet().rayTest(from, to, cb);
    // Nearest first. Equal fractions fall back to the broadphase id, so that objects hit at the
    // same distance do not swap places from one call to the next.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const AllRays::Hit& a, const AllRays::Hit& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.object->getBroadphaseHandle()->m_uniqueId < b.object->getBroadphaseHandle()->m_uniqueId;
    });
    for (const auto& h : cb.hits) {
        Collider* c = colliderOf(h.object, h.child);
        if (!c) continue;
        RaycastHit r;
        fill(r, *c, ray, h.fraction * length, h.normal);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::overlap(const btConvexShape& shape, const btTransform& pose,
                                             uint32_t mask, QueryTriggerInteraction q, bool firstOnly,
                                             const btCollisionObject* exclude) {
    sync();
    // The probe is never added to the world; contactTest takes it directly, so the borrowed shape
    // has to live just for this call. The const_cast is there because Bullet's setter takes a
    // non-const pointer.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    Overlaps cb(&probe, exclude, mask, hitsTriggers(q));
    bullet().contactTest(&probe, cb);
    // Bullet's order of discovery is no promise to callers; sorting by serial gives a repeatable
    // one.
    std::sort(cb.found.begin(), cb.found.end(),
              [](Collider* a, Collider* b) { return a->state().serial < b->state().serial; });
    // Cutting after the sort makes the single result the collider with the lowest serial, not the
    // one found first. It also means firstOnly shortens the list but not the search.
    if (firstOnly && cb.found.size() > 1) cb.found.resize(1);
    return cb.found;
}

} // namespace host
