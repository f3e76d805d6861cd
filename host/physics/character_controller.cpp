#include "host/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <LinearMath/btAabbUtil2.h>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/math/mathf.h"
#include "host/physics/bullet_state.h"
#include "host/physics/capsule_shortcuts.h"
#include "host/physics/physics_world.h"
#include "host/physics/rigidbody.h"

namespace host {

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.inherit<Collider>();
    t.property<Vector3>(
        "center", [](const CharacterController& c) { return c.center(); },
        [](CharacterController& c, Vector3 v) { c.setCenter(v); });
    t.property<float>(
        "radius", [](const CharacterController& c) { return c.radius(); },
        [](CharacterController& c, float v) { c.setRadius(v); });
    t.property<float>(
        "height", [](const CharacterController& c) { return c.height(); },
        [](CharacterController& c, float v) { c.setHeight(v); });
    t.field("slopeLimit", &CharacterController::slopeLimit);
    t.field("stepOffset", &CharacterController::stepOffset);
    t.field("skinWidth", &CharacterController::skinWidth);
    t.field("minMoveDistance", &CharacterController::minMoveDistance);
}

void CharacterController::setCenter(Vector3 c) {
    center_ = c;
    geometryChanged();
}

void CharacterController::setRadius(float r) {
    radius_ = std::max(std::fabs(r), 1e-3f);
    geometryChanged();
}

void CharacterController::setHeight(float h) {
    height_ = std::fabs(h);
    geometryChanged();
}

void CharacterController::buildShape(ColliderState& state, const Vector3&) const {
    // The capsule keeps its size whatever the object's scale, and stands upright.
    state.shape = std::make_unique<btCapsuleShape>(radius_, std::max(height_ - 2 * radius_, 0.0f));
    state.pose = btTransform(btQuaternion::getIdentity(), toBt(center_));
}

namespace {

// The character's own colliders, on its object or on any object below it (a soldier's head
// volume), are part of it and never block it.
bool ownCollider(const btCollisionObject* o, const GameObject* self) {
    const GameObject* owner = PhysicsWorld::ownerOf(o);
    for (const Transform* t = owner ? &owner->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == self) return true;
    return false;
}

struct SweepHit {
    Collider* collider = nullptr;
    Vector3 point, normal;
    float fraction = 1;
};

// Convex sweeps of the controller's capsule against solid colliders its layer collides with.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const GameObject* self, uint32_t mask)
        : ClosestConvexResultCallback(from, to), self_(self), mask_(mask),
          direction_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !ownCollider(o, self_) && PhysicsWorld::queryAccepts(o, mask_, false);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction_) > -1e-4f) return 1; // grazing, or already leaving the surface
        child = childIndexOf(r);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    int child = -1;
    const GameObject* self_;
    uint32_t mask_;
    btVector3 direction_;
};

// Contacts of the capsule with what it overlaps, to push it out before moving.
struct Penetrations : btCollisionWorld::ContactResultCallback {
    Penetrations(const btCollisionObject* self, const GameObject* owner, uint32_t mask)
        : self_(self), owner_(owner), mask_(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Moving bodies are pushed by the solver; they never push the controller.
        if (o->getUserIndex() == int(ActorKind::Body) && !o->isStaticOrKinematicObject()) return false;
        return o != self_ && !ownCollider(o, owner_) && PhysicsWorld::queryAccepts(o, mask_, false);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() >= 0) return 0;
        // The normal points from the second object towards the first.
        btVector3 n = w0->getCollisionObject() == self_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        float depth = -float(cp.getDistance());
        if (depth > deepest) {
            deepest = depth;
            push = n * depth;
        }
        return 0;
    }
    const btCollisionObject* self_;
    const GameObject* owner_;
    uint32_t mask_;
    float deepest = 0;
    btVector3 push{0, 0, 0};
};

// How much more than a move needs its look at the broadphase takes in.
constexpr float kLookAhead = 0.1f; // metres

// Collision objects in a box, from one look at the broadphase.
struct Gatherer : btBroadphaseAabbCallback {
    explicit Gatherer(std::vector<const btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& out_;
};

} // namespace

struct CharacterController::Sweep {
    PhysicsWorld& physics;
    const CharacterController& self;
    btCapsuleShape shape;
    uint32_t mask;
    // Every sweep of a move stays within reach of where it began, so the objects they can meet
    // are gathered once (the overlap test and the up, across and down sweeps each walked the
    // broadphase before). A sweep or test that would leave the gathered box asks the world.
    std::vector<const btCollisionObject*>& near;
    LastLook& lastLook;
    const btMatrix3x3 upright = btMatrix3x3::getIdentity(); // the capsule at every pose
    btVector3 reachMin{0, 0, 0}, reachMax{0, 0, 0};         // the box gathered from
    btVector3 extent{0, 0, 0};                              // half the capsule's box
    btVector3 castMin{0, 0, 0}, castMax{0, 0, 0};           // the capsule's box about its centre
    bool gathered = false;

    UprightCapsule capsule() const { return {shape.getRadius(), shape.getHalfHeight()}; }

    // below and above: how far the box the move needs reaches past the capsule's own box on each
    // side. The broadphase is asked for a little more, so that a move right after this one (a
    // soldier's fall and then its walk in one step) finds its box inside and looks only once.
    void gather(Vector3 centre, const btVector3& below, const btVector3& above) {
        const btVector3 c = toBt(centre);
        const btVector3 lo = c + castMin, hi = c + castMax; // the capsule's box, upright as always
        extent = hi - c;
        const Vector3 needLo = fromBt(lo - below), needHi = fromBt(hi + above);
        const Vector3 &keptLo = lastLook.lo, &keptHi = lastLook.hi;
        if (lastLook.stamp != physics.layoutStamp() || keptLo.x > needLo.x || keptLo.y > needLo.y ||
            keptLo.z > needLo.z || needHi.x > keptHi.x || needHi.y > keptHi.y || needHi.z > keptHi.z) {
            const Vector3 ahead(kLookAhead, kLookAhead, kLookAhead);
            lastLook.found.clear();
            lastLook.lo = needLo - ahead;
            lastLook.hi = needHi + ahead;
            lastLook.stamp = physics.layoutStamp();
            Gatherer g(lastLook.found);
            physics.bullet().getBroadphase()->aabbTest(toBt(lastLook.lo), toBt(lastLook.hi), g);
        }
        reachMin = toBt(lastLook.lo);
        reachMax = toBt(lastLook.hi);
        // Layers and active flags can change without the world changing: judged every move.
        near.clear();
        for (const btCollisionObject* o : lastLook.found)
            if (!ownCollider(o, &self.gameObject()) && PhysicsWorld::queryAccepts(o, mask, false))
                near.push_back(o);
        gathered = true;
    }

    // What the capsule overlaps, as the world's contact test finds it, over the gathered objects.
    void contacts(btCollisionObject& probe, Penetrations& pen) const {
        const btVector3 lo = probe.getWorldTransform().getOrigin() + castMin,
                        hi = probe.getWorldTransform().getOrigin() + castMax;
        if (!gathered || !within(lo) || !within(hi)) {
            physics.bullet().contactTest(&probe, pen);
            return;
        }
        const btVector3 at = probe.getWorldTransform().getOrigin();
        for (const btCollisionObject* near_ : near) {
            auto* o = const_cast<btCollisionObject*>(near_); // Bullet's pair test takes it so
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) ||
                !pen.needsCollision(proxy) || capsuleClearOf(capsule(), at, at, *o, 0))
                continue;
            physics.bullet().contactPairTest(&probe, o, pen);
        }
    }

    bool within(const btVector3& v) const {
        return v.x() >= reachMin.x() && v.y() >= reachMin.y() && v.z() >= reachMin.z() &&
               v.x() <= reachMax.x() && v.y() <= reachMax.y() && v.z() <= reachMax.z();
    }

    // The world's convex sweep over the gathered objects: the same ray-against-grown-box test
    // picks the objects, and each is swept exactly as the world would sweep it.
    void sweepNear(const btTransform& from, const btTransform& to, SweepCallback& cb) const {
        const btVector3 rayFrom = from.getOrigin(), rayTo = to.getOrigin();
        btVector3 dir = rayTo - rayFrom;
        dir.safeNormalize();
        const btVector3 inverse(dir.x() == 0 ? BT_LARGE_FLOAT : 1 / dir.x(),
                                dir.y() == 0 ? BT_LARGE_FLOAT : 1 / dir.y(),
                                dir.z() == 0 ? BT_LARGE_FLOAT : 1 / dir.z());
        const unsigned signs[3] = {inverse.x() < 0, inverse.y() < 0, inverse.z() < 0};
        const btScalar lambdaMax = dir.dot(rayTo - rayFrom);
        const UprightCapsule body = capsule();
        const bool dropping = rayFrom.x() == rayTo.x() && rayFrom.z() == rayTo.z() && rayTo.y() < rayFrom.y();
        for (const btCollisionObject* o : near) {
            if (cb.m_closestHitFraction == btScalar(0)) break;
            const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            btVector3 bounds[2] = {proxy->m_aabbMin - castMax, proxy->m_aabbMax - castMin};
            btScalar tmin = 1;
            if (!btRayAabb2(rayFrom, inverse, signs, bounds, tmin, 0, lambdaMax)) continue;
            // Most of what a walker passes is out of reach, and most of what it lands on is the
            // flat top of a box: both are answered here exactly as the sweep below answers them.
            if (capsuleClearOf(body, rayFrom, rayTo, *o, kSweepClearance)) continue;
            DropHit drop;
            const DropAnswer answer =
                dropping ? capsuleDropOntoBox(body, rayFrom, rayTo, *o, drop) : DropAnswer::Unknown;
            if (answer == DropAnswer::Miss) continue;
            if (answer == DropAnswer::Hit) {
                if (drop.fraction < cb.m_closestHitFraction) {
                    btCollisionWorld::LocalConvexResult r(o, nullptr, drop.normal, drop.point, drop.fraction);
                    cb.addSingleResult(r, true);
                }
                continue;
            }
            btCollisionWorld::objectQuerySingle(&shape, from, to, const_cast<btCollisionObject*>(o),
                                                o->getCollisionShape(), o->getWorldTransform(), cb, 0);
        }
    }

    bool cast(Vector3 from, Vector3 to, SweepHit& hit) {
        if ((to - from).sqrMagnitude() < 1e-12f) return false;
        btVector3 a = toBt(from), b = toBt(to);
        SweepCallback cb(a, b, &self.gameObject(), mask);
        const btTransform fromPose(upright, a), toPose(upright, b);
        if (gathered && within(a - extent) && within(a + extent) && within(b - extent) && within(b + extent))
            sweepNear(fromPose, toPose, cb);
        else
            physics.bullet().convexSweepTest(&shape, fromPose, toPose, cb, 0);
        if (!cb.hasHit()) return false;
        hit.collider = PhysicsWorld::colliderOf(cb.m_hitCollisionObject, cb.child);
        hit.point = fromBt(cb.m_hitPointWorld);
        hit.normal = fromBt(cb.m_hitNormalWorld.normalized());
        hit.fraction = float(cb.m_closestHitFraction);
        return hit.collider != nullptr;
    }
};

unsigned CharacterController::Move(Vector3 motion) {
    PhysicsWorld* pw = physics();
    Transform& t = transform();
    if (!pw || !enabled() || !gameObject().activeInHierarchy()) {
        t.setPosition(t.position() + motion);
        return flags_ = CollisionFlagsNone;
    }
    if (motion.magnitude() < minMoveDistance) return flags_;
    pw->syncBeforeMove(*this);
    const ColliderState& s = state();
    if (!s.object) {
        t.setPosition(t.position() + motion);
        return flags_ = CollisionFlagsNone;
    }
    const float skin = std::max(skinWidth, 1e-3f);
    const float walkable = std::cos(slopeLimit * Mathf::Deg2Rad) - 1e-4f;
    const Vector3 offset = t.rotation() * center_;
    const Vector3 start = t.position() + offset;
    uint32_t mask = pw->layerMatrix().row(gameObject().layer);
    thread_local std::vector<const btCollisionObject*> near; // reused: no allocation per move
    Sweep sweep{*pw,  *this, btCapsuleShape(radius_, std::max(height_ - 2 * radius_, 0.0f)),
                mask, near,  lastLook_};
    sweep.shape.getAabb(btTransform::getIdentity(), sweep.castMin, sweep.castMax); // upright at every pose

    std::vector<std::pair<SweepHit, Vector3>> hits; // with the move direction
    unsigned flags = CollisionFlagsNone;
    Vector3 p = start;

    Vector3 across{motion.x, 0, motion.z};
    float vertical = motion.y;
    float climbed = 0;
    // The box the sweeps of an ordinary move stay in: the walk to either side, the climb, the
    // rise and a walk up a ramp above, the drop below; a little over keeps rounding inside. A
    // slide that leaves it (along a ceiling, down a steep slope) asks the world instead.
    const float side = across.magnitude() + 0.05f;
    const btVector3 below(side, std::max(-vertical, 0.0f) + 0.05f, side);
    const btVector3 above(side, std::max(stepOffset, 0.0f) + std::max(vertical, 0.0f) + side, side);
    sweep.gather(p, below, above);

    // Out of anything the capsule already overlaps (something moved into it).
    thread_local btCollisionObject probe; // reused: it is only a shape at a pose
    probe.setCollisionShape(&sweep.shape);
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(p)));
        Penetrations pen(s.object.get(), &gameObject(), mask);
        sweep.contacts(probe, pen);
        if (pen.deepest <= 1e-4f) break;
        p += fromBt(pen.push) * 1.01f;
    }
    if (p != start) sweep.gather(p, below, above); // pushed out: look again around where it stands

    enum class Phase { Up, Across, Down };
    auto slide = [&](Vector3 from, Vector3 move, Phase phase) {
        Vector3 pos = from;
        Vector3 remaining = move;
        const Vector3 direction = move.normalized();
        for (int iteration = 0; iteration < 4 && remaining.sqrMagnitude() > 1e-10f; ++iteration) {
            Vector3 target = pos + remaining;
            SweepHit hit;
            if (!sweep.cast(pos, target, hit)) {
                pos = target;
                break;
            }
            float length = remaining.magnitude();
            float travel = std::max(0.0f, hit.fraction * length - skin);
            pos = pos + remaining * (travel / length);
            hits.push_back({hit, direction});
            bool ground = hit.normal.y >= walkable;
            if (phase == Phase::Up || hit.normal.y < -0.5f)
                flags |= hit.normal.y < 0 ? CollidedAbove : CollidedSides;
            else if (ground)
                flags |= phase == Phase::Down || hit.normal.y > 0.99f ? CollidedBelow : CollidedSides;
            else
                flags |= CollidedSides;
            if (phase == Phase::Down && ground) break; // standing: no sliding down walkable ground
            Vector3 n = hit.normal;
            if (phase == Phase::Across && !ground) {
                // Too steep to walk: a wall, whatever its tilt; do not climb it.
                n.y = 0;
                if (n.sqrMagnitude() < 1e-8f) break;
                n = n.normalized();
            }
            Vector3 rest = target - pos;
            remaining = rest - n * Vector3::Dot(rest, n);
            if (phase == Phase::Across) remaining.y = std::max(remaining.y, 0.0f);
            if (Vector3::Dot(remaining, direction) <= 0 && phase != Phase::Across) break;
        }
        return pos;
    };

    if (across.sqrMagnitude() > 1e-12f && stepOffset > 0 && (grounded_ || vertical <= 0)) {
        Vector3 raised = slide(p, Vector3::up() * stepOffset, Phase::Up);
        climbed = raised.y - p.y;
        p = raised;
    }
    if (vertical > 0) p = slide(p, Vector3::up() * vertical, Phase::Up);
    if (across.sqrMagnitude() > 1e-12f) p = slide(p, across, Phase::Across);
    float down = climbed + std::max(0.0f, -vertical);
    if (down > 0) p = slide(p, Vector3::down() * down, Phase::Down);

    // Its collider follows at the world's next look (every query and step looks first), so a
    // walker that moves twice in a step is placed once.
    t.setPosition(p - offset);
    flags_ = flags;
    grounded_ = (flags & CollidedBelow) != 0;
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (p - start) / dt : Vector3::zero();

    if (!hits.empty()) {
        World& world = World::require();
        std::vector<ObjectId> receivers;
        for (const auto& c : gameObject().components())
            if (c->type().isBehaviour) receivers.push_back(c->id());
        Ref<CharacterController> me(this);
        for (const auto& [hit, direction] : hits) {
            Ref<Collider> other(hit.collider);
            for (ObjectId id : receivers) {
                auto* b = static_cast<Behaviour*>(world.resolve(id));
                if (!me || !other) break;
                if (!b || !b->enabled() || b->isBeingDestroyed() || gameObject().isBeingDestroyed()) continue;
                ControllerColliderHit h;
                h.controller = me;
                h.collider = other;
                h.rigidbody = other->attachedRigidbody();
                h.transform = Ref<Transform>(&other->transform());
                h.gameObject = Ref<GameObject>(&other->gameObject());
                h.point = hit.point;
                h.normal = hit.normal;
                h.moveDirection = direction;
                h.moveLength = motion.magnitude();
                world.guarded(*b, "OnControllerColliderHit", [&] { b->OnControllerColliderHit(h); });
            }
        }
    }
    return flags_;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::deltaTime();
    float gravity = physics() ? physics()->gravity().y : -9.81f;
    if (grounded_ && fallSpeed_ < 0) fallSpeed_ = 0;
    fallSpeed_ += gravity * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (grounded_) fallSpeed_ = 0;
    return grounded_;
}

} // namespace host
