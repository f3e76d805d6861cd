/*
 * Turns Bullet's contact points into enter, stay and exit callbacks. update groups the points by
 * collider pair, sorts the pairs, drops those too far apart and merges the rest with the previous
 * step's list; deliver then sends each change to both sides through toEach. Pairs hold object ids
 * besides serials, because a callback may destroy a collider that a later pair refers to. The new
 * list is stored before the first callback runs, and the merge walks local copies, so forget can
 * edit the stored list meanwhile.
 */
#include "host/physics/contact_tracker.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/physics/bullet_state.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "host/physics/rigidbody.h"

namespace host {
namespace {

// A new pair touches when its shapes meet; a touching pair holds on while Bullet keeps its
// contact points (within the breaking distance), so resting contacts do not flicker.
constexpr float kTouch = 1e-3f;
// At a gap of 0.01 a new pair is not reported yet, but one that touched in the last step stays.
constexpr float kHold = 0.02f;

// With beforeStep set, a dynamic body reports the speed it had before the solver changed it, which
// is the speed of the impact. The cast relies on state.controller being set only for a
// CharacterController.
Vector3 velocityOf(const Collider& c, bool beforeStep) {
    const ColliderState& s = c.state();
    if (s.body) {
        const Rigidbody::Sim& sim = s.body->sim();
        if (beforeStep && !s.body->isKinematic()) return sim.velocityBeforeStep;
        return fromBt(sim.body->getLinearVelocity());
    }
    if (s.controller) return static_cast<const CharacterController&>(c).velocity();
    return {};
}

bool dynamicBody(const Collider& c) { return c.state().body && !c.state().body->isKinematic(); }

// Resolves the id afresh on each call and also rejects objects whose destruction has begun. The id
// must belong to a collider, as the cast is unchecked.
Collider* live(ObjectId id) {
    auto* c = static_cast<Collider*>(World::require().resolve(id));
    if (!c || c->isBeingDestroyed() || c->gameObject().isBeingDestroyed()) return nullptr;
    return c;
}

} // namespace

void ContactTracker::forget(const Collider& c) {
    uint64_t serial = c.state().serial;
    // Erasing keeps the remaining pairs in order, which the merge in update depends on.
    std::erase_if(previous_, [&](const Pair& p) { return p.first == serial || p.second == serial; });
}

void ContactTracker::update(PhysicsWorld& physics, btCollisionDispatcher& dispatcher) {
    current_.clear();
    index_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int n = manifold->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            if (pt.getDistance() > kHold) continue;
            // The collider is looked up per point, since one body can carry several colliders and
            // a manifold may then cover more than one pair.
            Collider* c0 = PhysicsWorld::colliderOf(o0, pt.m_index0);
            Collider* c1 = PhysicsWorld::colliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Pair p;
            // Ordering by serial gives a pair the same identity whichever way round Bullet lists
            // the two objects.
            bool swap = c1->state().serial < c0->state().serial;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            p.first = a->state().serial;
            p.second = b->state().serial;
            // Different pairs can share a key, so sameAs has the final say. The index keeps the
            // first pair with a key; another pair with that key is found by a linear search.
            uint64_t key = p.first * 0x9E3779B97F4A7C15ull ^ p.second;
            auto found = index_.find(key);
            auto it = current_.end();
            if (found != index_.end() && current_[found->second].sameAs(p))
                it = current_.begin() + long(found->second);
            else if (found != index_.end())
                it = std::find_if(current_.begin(), current_.end(),
                                  [&](const Pair& q) { return q.sameAs(p); });
            if (it == current_.end()) {
                if (found == index_.end()) index_.emplace(key, current_.size());
                p.a = a->id();
                p.b = b->id();
                p.trigger = a->isTrigger() || b->isTrigger();
                // Solid pairs without a dynamic body are still tracked, but deliver sends nothing
                // for them.
                p.collision = !p.trigger && (dynamicBody(*a) || dynamicBody(*b));
                current_.push_back(std::move(p));
                it = current_.end() - 1;
            }
            // The closest point decides whether the pair touches, so the distance is updated even
            // once the eight stored points are full.
            it->distance = std::min(it->distance, float(pt.getDistance()));
            if (it->collision && it->points.size() < 8) {
                // Bullet's normal points from body1 towards body0.
                Vector3 normal = fromBt(pt.m_normalWorldOnB);
                // After a swap, a is body1's collider, so the normal is turned to keep pointing
                // from b towards a.
                if (swap) normal = normal * -1.0f;
                ContactPoint cp;
                cp.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = normal;
                cp.separation = float(pt.getDistance());
                it->points.push_back(cp);
            }
        }
    }
    // Both walks below advance through sorted lists in step and would miss matches without this
    // order.
    std::sort(current_.begin(), current_.end());
    // Keep the pairs that touch (with the hold distance for pairs that touched before).
    std::vector<Pair> touching;
    touching.reserve(current_.size());
    size_t k = 0;
    for (Pair& p : current_) {
        // k only moves forward: with 1-2 and 1-5 before and 1-5 now, it skips 1-2 and stops at the
        // match.
        while (k < previous_.size() && previous_[k] < p)
            ++k;
        bool was = k < previous_.size() && previous_[k].sameAs(p);
        if (p.distance <= (was ? kHold : kTouch)) touching.push_back(std::move(p));
    }
    // Velocities are taken for all pairs before any callback can change them. An exit later
    // reports those saved in the last touching step.
    for (Pair& p : touching) {
        Collider* a = live(p.a);
        Collider* b = live(p.b);
        if (!a || !b) continue;
        p.velocityA = velocityOf(*a, true);
        p.velocityB = velocityOf(*b, true);
    }

    // Merge with the previous step: exits and enters and stays, in pair order.
    std::vector<Pair> previous;
    previous.swap(previous_);
    previous_ = touching;
    size_t i = 0, j = 0;
    while (i < previous.size() || j < touching.size()) {
        // With 1-2 and 1-3 before and 1-3 and 2-4 now, this sends exit for 1-2, stay for 1-3 and
        // enter for 2-4.
        if (j == touching.size() || (i < previous.size() && previous[i] < touching[j])) {
            deliver(physics, previous[i++], Phase::Exit);
        } else if (i == previous.size() || touching[j] < previous[i]) {
            deliver(physics, touching[j++], Phase::Enter);
        } else {
            deliver(physics, touching[j++], Phase::Stay);
            ++i;
        }
    }
}

namespace {

// The enabled behaviours of an object, as ids: callbacks may add or destroy components.
std::vector<ObjectId> behavioursOf(const GameObject& go) {
    // Disabled behaviours are listed too; toEach tests that just before each call, so one switched
    // off by an earlier callback is skipped.
    std::vector<ObjectId> out;
    for (const auto& c : go.components())
        if (c->type().isBehaviour) out.push_back(c->id());
    return out;
}

template <class F>
void toEach(World& world, ObjectId receiverCollider, ObjectId otherCollider, const char* name, F&& call) {
    Collider* self = live(receiverCollider);
    if (!self) return;
    GameObject& go = self->gameObject();
    if (!go.activeInHierarchy()) return;
    for (ObjectId id : behavioursOf(go)) {
        auto* b = static_cast<Behaviour*>(world.resolve(id));
        Collider* other = live(otherCollider);
        // This test comes before go is used again, because the reference is only valid while the
        // receiver's object exists.
        if (!live(receiverCollider) || !other) return; // one side went away in a callback
        if (!b || !b->enabled() || b->isBeingDestroyed() || !go.activeInHierarchy()) continue;
        world.guarded(*b, name, [&] { call(*b, *other); });
    }
}

Collision describe(Collider& other, const std::vector<ContactPoint>& points, bool otherIsA, Vector3 relative,
                   Collider* self) {
    Collision c;
    c.collider = Ref<Collider>(&other);
    c.rigidbody = other.attachedRigidbody();
    c.transform = Ref<Transform>(&other.transform());
    c.gameObject = Ref<GameObject>(&other.gameObject());
    c.relativeVelocity = relative;
    c.contacts.reserve(points.size());
    for (ContactPoint p : points) {
        // Stored normals point towards a. When the receiver is b they are reversed, so a receiver
        // sees normals pointing towards itself. The loop copies each point, leaving the pair's own
        // data unchanged for the other side.
        if (otherIsA) p.normal = p.normal * -1.0f;
        p.thisCollider = Ref<Collider>(self);
        p.otherCollider = Ref<Collider>(&other);
        c.contacts.push_back(p);
    }
    return c;
}

} // namespace

void ContactTracker::deliver(PhysicsWorld& physics, const Pair& p, Phase phase) {
    World& world = physics.world();
    if (p.trigger) {
        const char* name = phase == Phase::Enter  ? "OnTriggerEnter"
                           : phase == Phase::Stay ? "OnTriggerStay"
                                                  : "OnTriggerExit";
        auto call = [phase](Behaviour& b, Collider& other) {
            if (phase == Phase::Enter)
                b.OnTriggerEnter(other);
            else if (phase == Phase::Stay)
                b.OnTriggerStay(other);
            else
                b.OnTriggerExit(other);
        };
        // The older collider's object hears first. If its callbacks destroy either side, the
        // second call finds that out through live and sends nothing.
        toEach(world, p.a, p.b, name, call);
        toEach(world, p.b, p.a, name, call);
        return;
    }
    if (!p.collision) return;
    const char* name = phase == Phase::Enter  ? "OnCollisionEnter"
                       : phase == Phase::Stay ? "OnCollisionStay"
                                              : "OnCollisionExit";
    auto send = [&](ObjectId self, ObjectId other, bool otherIsA, Vector3 relative) {
        Collider* selfCollider = live(self);
        toEach(world, self, other, name, [&](Behaviour& b, Collider& o) {
            // An exit carries no contact points. The Collision is built anew for each behaviour,
            // so changes made by one do not reach the next.
            Collision c = describe(o, phase == Phase::Exit ? std::vector<ContactPoint>{} : p.points, otherIsA,
                                   relative, selfCollider);
            if (phase == Phase::Enter)
                b.OnCollisionEnter(c);
            else if (phase == Phase::Stay)
                b.OnCollisionStay(c);
            else
                b.OnCollisionExit(c);
        });
    };
    // Relative velocity is the other side's minus the receiver's: with a at rest and b moving at
    // (0, -3, 0), a gets (0, -3, 0) and b gets (0, 3, 0).
    send(p.a, p.b, false, p.velocityB - p.velocityA);
    send(p.b, p.a, true, p.velocityA - p.velocityB);
}

} // namespace host
