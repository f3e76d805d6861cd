#include "host/physics/physics_world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/physics/bullet_state.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/contact_tracker.h"
#include "host/physics/pointer_tracker.h"
#include "host/physics/rigidbody.h"

namespace host {
namespace {

// A count of transform changes anywhere, when the core offers one: lets a query skip looking at
// every collider's transform when nothing has moved since the last look.
template <class T = Transform>
unsigned long long transformChangeCount() {
    if constexpr (requires { T::changeCount(); })
        return (unsigned long long)T::changeCount();
    else
        return ~0ull;
}

int actorFlags(const btCollisionObject* o) { return o->getUserIndex2(); }

// A trigger's own collision object (triggers never join a body's shape).
bool senses(const btCollisionObject* o) {
    return o->getUserIndex() == int(ActorKind::Collider) &&
           (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

bool controller(const btCollisionObject* o) { return (actorFlags(o) & ActorController) != 0; }

// A collider with its own collision object that is not a trigger: fixed, riding a body outside
// its shape, or a controller.
bool solidStandalone(const btCollisionObject* o) {
    return o->getUserIndex() == int(ActorKind::Collider) && !senses(o);
}

// Near-phase filter: the layer matrix, read live, on top of Bullet's own activity rules.
class LayerDispatcher : public btCollisionDispatcher {
public:
    LayerDispatcher(btCollisionConfiguration* config, const PhysicsWorld& owner)
        : btCollisionDispatcher(config), owner_(owner) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!owner_.layersCollide(a, b)) return false;
        if (btCollisionDispatcher::needsCollision(a, b)) return true;
        // Bullet passes over pairs whose sides both rest. A trigger pair still needs a look: a
        // trigger moved by its transform is never awake, and the body it reaches may sleep.
        return (senses(a) || senses(b)) && a->checkCollideWith(b) && b->checkCollideWith(a);
    }

private:
    const PhysicsWorld& owner_;
};

// Broad-phase filter: pairs need something that moves (a body or a controller) on one side, and
// never join two parts of the same object or of the same body.
struct MoverPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!((actorFlags(a) | actorFlags(b)) & ActorMoves)) return false;
        // A controller moves by its own sweeps. Against a fixed collider or another controller
        // its pair never reaches the solver (neither side gives way) nor a contact message (no
        // moving body, no trigger), so the step does not look at it.
        if ((controller(a) && solidStandalone(b)) || (controller(b) && solidStandalone(a))) return false;
        GameObject* oa = PhysicsWorld::ownerOf(a);
        GameObject* ob = PhysicsWorld::ownerOf(b);
        if (oa == ob) return false;
        Rigidbody* ba = a->getUserIndex() == int(ActorKind::Body)
                            ? static_cast<Rigidbody*>(a->getUserPointer())
                            : static_cast<Collider*>(a->getUserPointer())->state().ownerBody;
        Rigidbody* bb = b->getUserIndex() == int(ActorKind::Body)
                            ? static_cast<Rigidbody*>(b->getUserPointer())
                            : static_cast<Collider*>(b->getUserPointer())->state().ownerBody;
        return !(ba && ba == bb);
    }
};

btTransform poseOf(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

Vector3 absScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// What a component is to physics, worked out once per concrete type. The look at every
// component of every moved object runs before each query and each controller move; casting each
// time cost a sixth of a frame of fifty walking soldiers.
enum class PhysicsRole : unsigned char { None, Collider, Body };

struct KnownRole {
    const std::type_info* type;
    PhysicsRole role;
};
constexpr size_t kRoleSlots = 64;
thread_local KnownRole knownRoles[kRoleSlots];

// Worked out by casting, the first time a type is met (or after another took its slot).
[[gnu::noinline]] PhysicsRole learnRole(const Component& c, KnownRole& slot) {
    const PhysicsRole role = dynamic_cast<const Collider*>(&c)    ? PhysicsRole::Collider
                             : dynamic_cast<const Rigidbody*>(&c) ? PhysicsRole::Body
                                                                  : PhysicsRole::None;
    slot = {&typeid(c), role};
    return role;
}

// A small table indexed by the type's address: one look, no search, no set-up on first use.
inline PhysicsRole roleOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    KnownRole& slot = knownRoles[(reinterpret_cast<uintptr_t>(type) >> 4) % kRoleSlots];
    return slot.type == type ? slot.role : learnRole(c, slot);
}

Collider* asCollider(Component* c) {
    return roleOf(*c) == PhysicsRole::Collider ? static_cast<Collider*>(c) : nullptr;
}

Rigidbody* asBody(Component* c) {
    return roleOf(*c) == PhysicsRole::Body ? static_cast<Rigidbody*>(c) : nullptr;
}

Rigidbody* nearestBody(const Collider& c) {
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* b = asBody(comp.get()))
                if (!b->isBeingDestroyed() && b->physics()) return b;
    return nullptr;
}

} // namespace

struct BulletWorld {
    explicit BulletWorld(const PhysicsWorld& owner) : dispatcher(&config, owner) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
    }
    btDefaultCollisionConfiguration config;
    LayerDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    MoverPairFilter filter;
};

PhysicsWorld& PhysicsWorld::of(World& world) {
    if (auto* m = world.module<PhysicsWorld>()) return *m;
    return world.addModule<PhysicsWorld>(world);
}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), bt_(std::make_unique<BulletWorld>(*this)), contacts_(std::make_unique<ContactTracker>()),
      pointer_(std::make_unique<PointerTracker>()) {
    layoutChanged();
    setGravity(settings_.gravity);
    world_.watchTransforms();
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the module (the World drops modules first): let go of them all.
    for (Rigidbody* b : bodies_) {
        removeBody(*b);
        b->detachPhysics();
    }
    for (Rigidbody* b : pendingBodies_)
        b->detachPhysics();
    for (Collider* c : colliders_) {
        removeStandalone(*c);
        c->state().body = nullptr;
        c->detachPhysics();
    }
    for (Collider* c : pendingColliders_)
        c->detachPhysics();
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bt_->world; }

void PhysicsWorld::apply(const PhysicsSettings& settings) {
    settings_ = settings;
    setGravity(settings.gravity);
    queriesHitTriggers = settings.queriesHitTriggers;
    namesResolved_ = settings.ignoreCollisions.empty();
    resolveLayerNames();
}

void PhysicsWorld::resolveLayerNames() {
    if (namesResolved_) return;
    namesResolved_ = true;
    auto layerOf = [&](const nlohmann::json& j, size_t i, int side) {
        int layer = -1;
        if (j.is_number_integer()) layer = j.get<int>();
        if (j.is_string()) layer = Layers::NameToLayer(j.get<std::string>());
        if (layer < 0 || layer >= Layers::Count)
            log::warnf("{}: /ignoreCollisions/{}/{}: expected a layer name or number 0-31, found {}",
                       settings_.label, i, side, j.dump());
        return layer;
    };
    for (size_t i = 0; i < settings_.ignoreCollisions.size(); ++i) {
        int a = layerOf(settings_.ignoreCollisions[i].first, i, 0);
        int b = layerOf(settings_.ignoreCollisions[i].second, i, 1);
        if (a >= 0 && b >= 0 && a < Layers::Count && b < Layers::Count) matrix_.setIgnore(a, b, true);
    }
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    matrix_.setIgnore(a, b, !collide);
    // Pairs Bullet already holds keep their contact points: drop those of pairs now apart, and
    // wake every body so that resting ones notice either way.
    btOverlappingPairCache* cache = bt_->world.getPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!layersCollide(o0, o1)) cache->cleanOverlappingPair(pairs[i], &bt_->dispatcher);
    }
    for (Rigidbody* body : bodies_)
        if (body->sim().inWorld && !body->isKinematic()) body->sim().body->activate(true);
}

Vector3 PhysicsWorld::gravity() const { return fromBt(bt_->world.getGravity()); }

void PhysicsWorld::setGravity(Vector3 g) {
    bt_->world.setGravity(toBt(g));
    for (Rigidbody* b : bodies_)
        b->sim().propertiesDirty = true;
    structureDirty_ = true;
}

// ---------------------------------------------------------------- identity of Bullet objects

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == int(ActorKind::Collider)) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() == int(ActorKind::Body)) {
        auto& children = static_cast<Rigidbody*>(o->getUserPointer())->sim().children;
        if (children.empty()) return nullptr;
        if (childIndex < 0 || size_t(childIndex) >= children.size()) return children.front();
        return children[size_t(childIndex)];
    }
    return nullptr;
}

GameObject* PhysicsWorld::ownerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == int(ActorKind::Collider))
        return &static_cast<Collider*>(o->getUserPointer())->gameObject();
    if (o->getUserIndex() == int(ActorKind::Body))
        return &static_cast<Rigidbody*>(o->getUserPointer())->gameObject();
    return nullptr;
}

bool PhysicsWorld::queryAccepts(const btCollisionObject* o, uint32_t mask, bool hitTriggers) {
    GameObject* go = ownerOf(o);
    if (!go || !go->activeInHierarchy() || go->isBeingDestroyed()) return false;
    if (!((mask >> (unsigned(go->layer) & 31u)) & 1u)) return false;
    if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return true;
}

bool PhysicsWorld::layersCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    GameObject* oa = ownerOf(a);
    GameObject* ob = ownerOf(b);
    if (!oa || !ob) return true;
    if (!oa->activeInHierarchy() || !ob->activeInHierarchy()) return false;
    return matrix_.collides(oa->layer, ob->layer);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::enlist(Collider& c) {
    pendingColliders_.push_back(&c);
    structureDirty_ = true;
}

void PhysicsWorld::enlist(Rigidbody& b) {
    pendingBodies_.push_back(&b);
    structureDirty_ = true;
}

void PhysicsWorld::forget(Collider& c) {
    std::erase(pendingColliders_, &c);
    std::erase(changedColliders_, &c);
    if (c.state().live) {
        removeStandalone(c);
        detachFromBody(c);
        c.state().live = false;
        std::erase(colliders_, &c);
    }
    contacts_->forget(c);
    c.detachPhysics();
}

void PhysicsWorld::forget(Rigidbody& b) {
    std::erase(pendingBodies_, &b);
    std::erase(changedBodies_, &b);
    if (b.sim().live) {
        removeBody(b);
        for (Collider* c : b.sim().children) {
            c->state().body = nullptr;
            changedColliders_.push_back(c);
        }
        b.sim().children.clear();
        for (Collider* c : colliders_)
            if (c->state().ownerBody == &b) {
                c->state().ownerBody = nullptr;
                changedColliders_.push_back(c);
            }
        b.sim().live = false;
        std::erase(bodies_, &b);
    }
    b.detachPhysics();
    structureDirty_ = true;
}

void PhysicsWorld::componentRemoved(Component& c) {
    // Destroy(...) with no delay: the component stops taking part at once.
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        if (col->physics() == this) forget(*col);
    } else if (auto* body = dynamic_cast<Rigidbody*>(&c)) {
        if (body->physics() == this) forget(*body);
    }
}

void PhysicsWorld::colliderChanged(Collider& c) {
    changedColliders_.push_back(&c);
    structureDirty_ = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
    b.sim().propertiesDirty = true;
    changedBodies_.push_back(&b);
    structureDirty_ = true;
}

bool PhysicsWorld::adopt(Collider& c) {
    ColliderState& s = c.state();
    if (s.live) return true;
    s.live = true;
    s.serial = nextSerial_++;
    s.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    s.transform = &c.transform();
    s.owner = &c.gameObject();
    colliders_.push_back(&c);
    refreshCollider(c, true);
    return true;
}

bool PhysicsWorld::adopt(Rigidbody& b) {
    Rigidbody::Sim& s = b.sim();
    if (s.live) return true;
    s.live = true;
    s.serial = nextSerial_++;
    s.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, s.compound.get());
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserIndex(int(ActorKind::Body));
    s.body->setUserIndex2(ActorMoves);
    s.body->setUserPointer(&b);
    s.body->setWorldTransform(poseOf(b.transform()));
    s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
    s.body->setFriction(0.6f);
    s.body->setRestitution(0);
    bodies_.push_back(&b);
    // Colliders already on the object (or below it) now move with the body.
    std::vector<Transform*> open{&b.transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (const auto& comp : t->gameObject().components())
            if (auto* c = asCollider(comp.get()))
                if (c->physics() == this) changedColliders_.push_back(c);
        for (Transform* child : t->children())
            open.push_back(child);
    }
    changedBodies_.push_back(&b);
    return true;
}

void PhysicsWorld::adoptPending() {
    // Bodies first, so that colliders adopted in the same pass find them.
    std::vector<Rigidbody*> bodies;
    bodies.swap(pendingBodies_);
    for (Rigidbody* b : bodies)
        adopt(*b);
    std::vector<Collider*> colliders;
    colliders.swap(pendingColliders_);
    for (Collider* c : colliders)
        adopt(*c);
}

// ---------------------------------------------------------------- keeping Bullet in step

void PhysicsWorld::removeStandalone(Collider& c) {
    ColliderState& s = c.state();
    layoutChanged();
    if (s.object && s.inWorld) bt_->world.removeCollisionObject(s.object.get());
    if (!s.body) s.inWorld = false;
    s.object.reset();
}

void PhysicsWorld::detachFromBody(Collider& c) {
    ColliderState& s = c.state();
    if (!s.body) return;
    s.body->sim().compoundDirty = true;
    changedBodies_.push_back(s.body);
    std::erase(s.body->sim().children, &c);
    s.body = nullptr;
    s.childIndex = -1;
    s.inWorld = false;
    structureDirty_ = true;
}

void PhysicsWorld::refreshCollider(Collider& c, bool checkTransform) {
    ColliderState& s = c.state();
    if (!s.live) return;
    layoutChanged();
    GameObject& go = c.gameObject();
    bool want = c.enabled() && go.activeInHierarchy() && !c.isBeingDestroyed() && !go.isBeingDestroyed();
    if (!want) {
        removeStandalone(c);
        detachFromBody(c);
        s.transformKnown = false;
        return;
    }
    Transform& t = c.transform();
    bool moved = !s.transformKnown || t.version() != s.transformVersion;
    (void)checkTransform;
    if (moved) {
        Vector3 scale = absScale(t);
        if (scale.x != s.builtScale.x || scale.y != s.builtScale.y || scale.z != s.builtScale.z) {
            s.builtScale = scale;
            s.geometryDirty = true;
        }
    }
    if (s.geometryDirty || !s.shape) {
        removeStandalone(c);
        detachFromBody(c);
        s.shape.reset();
        s.meshData.reset();
        s.heightData.reset();
        s.pose.setIdentity();
        c.buildShape(s, s.builtScale);
        s.geometryDirty = false;
    }
    if (!s.shape) return;

    Rigidbody* owner = nearestBody(c);
    bool attach = owner && !c.isTrigger() && c.isConvex() && !s.controller;
    if (attach) {
        removeStandalone(c);
        if (s.body != owner) {
            detachFromBody(c);
            s.body = owner;
            owner->sim().children.push_back(&c);
            owner->sim().compoundDirty = true;
            changedBodies_.push_back(owner);
            structureDirty_ = true;
        } else if (moved && &owner->gameObject() != &go) {
            owner->sim().compoundDirty = true; // a child moved within the body
            changedBodies_.push_back(owner);
        }
        s.ownerBody = owner;
        s.inWorld = true;
    } else {
        detachFromBody(c);
        if (s.object && s.ownerBody != owner) removeStandalone(c); // pairs depend on the owner
        s.ownerBody = owner;
        if (!s.object) {
            s.object = std::make_unique<btCollisionObject>();
            s.object->setCollisionShape(s.shape.get());
            s.object->setUserIndex(int(ActorKind::Collider));
            s.object->setUserPointer(&c);
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            int actor = 0;
            if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (s.controller) {
                flags = btCollisionObject::CF_KINEMATIC_OBJECT;
                actor |= ActorMoves | ActorController;
            }
            if (owner) actor |= ActorMoves;
            s.object->setCollisionFlags(flags);
            s.object->setUserIndex2(actor);
            s.object->setFriction(0.6f);
            s.object->setWorldTransform(poseOf(t) * s.pose);
            // Fixed shapes never need their bounds refreshed by the step; moving ones stay awake.
            s.object->forceActivationState(actor ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            bt_->world.addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                                          btBroadphaseProxy::AllFilter);
            s.inWorld = true;
        } else if (moved) {
            s.object->setWorldTransform(poseOf(t) * s.pose);
            s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
            bt_->world.updateSingleAabb(s.object.get());
        }
    }
    s.transformVersion = t.version();
    s.transformKnown = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    Rigidbody::Sim& s = b.sim();
    layoutChanged();
    if (s.body && s.inWorld) bt_->world.removeRigidBody(s.body.get());
    s.inWorld = false;
    s.transformKnown = false;
}

void PhysicsWorld::addBody(Rigidbody& b) {
    Rigidbody::Sim& s = b.sim();
    if (s.inWorld) return;
    s.body->setWorldTransform(poseOf(b.transform()));
    s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
    bt_->world.addRigidBody(s.body.get());
    if (!b.useGravity()) s.body->setGravity(btVector3(0, 0, 0));
    s.inWorld = true;
    s.transformVersion = b.transform().version();
    s.transformKnown = true;
}

void PhysicsWorld::rebuildCompound(Rigidbody& b) {
    Rigidbody::Sim& s = b.sim();
    layoutChanged();
    s.compoundDirty = false;
    std::sort(s.children.begin(), s.children.end(),
              [](Collider* x, Collider* y) { return x->state().serial < y->state().serial; });
    auto compound = std::make_unique<btCompoundShape>(true, int(s.children.size()));
    const Transform& bt = b.transform();
    Quaternion inv = Quaternion::Inverse(bt.rotation());
    for (size_t i = 0; i < s.children.size(); ++i) {
        Collider& c = *s.children[i];
        ColliderState& cs = c.state();
        btTransform rel = btTransform::getIdentity();
        if (&c.gameObject() != &b.gameObject()) {
            const Transform& ct = c.transform();
            rel = btTransform(toBt(inv * ct.rotation()), toBt(inv * (ct.position() - bt.position())));
        }
        cs.childPose = rel * cs.pose;
        cs.childIndex = int(i);
        compound->addChildShape(cs.childPose, cs.shape.get());
    }
    if (s.inWorld) bt_->world.removeRigidBody(s.body.get());
    // One collider at the body's origin is used as it is: a compound around it costs in every pair.
    bool single = s.children.size() == 1 && s.children[0]->state().childPose == btTransform::getIdentity();
    s.body->setCollisionShape(single ? s.children[0]->state().shape.get() : compound.get());
    s.compound = std::move(compound);
    s.inWorld = false;
    s.propertiesDirty = true;
}

void PhysicsWorld::refreshBody(Rigidbody& b, bool checkTransform) {
    Rigidbody::Sim& s = b.sim();
    if (!s.live) return;
    layoutChanged();
    GameObject& go = b.gameObject();
    if (!go.activeInHierarchy() || go.isBeingDestroyed() || b.isBeingDestroyed()) {
        removeBody(b);
        return;
    }
    if (s.compoundDirty) rebuildCompound(b);
    btRigidBody& body = *s.body;
    if (s.propertiesDirty) {
        s.propertiesDirty = false;
        bool wasInWorld = s.inWorld;
        if (wasInWorld) {
            bt_->world.removeRigidBody(&body);
            s.inWorld = false;
        }
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b.isKinematic()) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags);
            btVector3 inertia(0, 0, 0);
            float mass = std::max(b.mass(), 1e-4f);
            if (s.compound->getNumChildShapes() > 0)
                s.compound->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(1, 1, 1) * mass * 0.4f;
            body.setMassProps(mass, inertia);
            if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        }
        body.updateInertiaTensor();
        body.setFlags(b.useGravity() ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                     : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(b.useGravity() ? bt_->world.getGravity() : btVector3(0, 0, 0));
        unsigned c = b.constraints();
        body.setLinearFactor(
            btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
        body.setAngularFactor(
            btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
        // A body without solid colliders still moves, but meets nothing.
        if (s.compound->getNumChildShapes() == 0)
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        else
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body.activate(true);
    }
    if (!s.inWorld) {
        addBody(b);
        return;
    }
    if (checkTransform && (!s.transformKnown || b.transform().version() != s.transformVersion)) {
        // Moved by a behaviour: the body goes there.
        btTransform pose = poseOf(b.transform());
        body.setWorldTransform(pose);
        if (!b.isKinematic()) body.setInterpolationWorldTransform(pose);
        bt_->world.updateSingleAabb(&body);
        body.activate(true);
        s.transformVersion = b.transform().version();
        s.transformKnown = true;
    }
}

void PhysicsWorld::syncStructure() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    resolveLayerNames();
    adoptPending();
    // Colliders first (they may attach to bodies and dirty them), then bodies.
    for (size_t i = 0; i < changedColliders_.size(); ++i)
        refreshCollider(*changedColliders_[i], false);
    changedColliders_.clear();
    std::vector<Rigidbody*> bodies;
    bodies.swap(changedBodies_);
    // In registration order, never by address: the order bodies enter Bullet shapes the results.
    std::sort(bodies.begin(), bodies.end(),
              [](Rigidbody* a, Rigidbody* b) { return a->sim().serial < b->sim().serial; });
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    for (Rigidbody* b : bodies)
        refreshBody(*b, false);
    for (size_t i = 0; i < changedColliders_.size(); ++i)
        refreshCollider(*changedColliders_[i], false);
    changedColliders_.clear();
}

bool PhysicsWorld::colliderStale(const Collider& c) {
    const ColliderState& s = c.state();
    const bool active = s.owner->activeInHierarchy();
    // Only colliders whose transform moved, or whose object was switched on or off.
    return !(s.transformKnown && active == (s.object != nullptr || s.body != nullptr) &&
             s.transform->version() == s.transformVersion);
}

bool PhysicsWorld::bodyStale(const Rigidbody& b) {
    const Rigidbody::Sim& s = b.sim();
    const bool active = b.gameObject().activeInHierarchy();
    return !(s.transformKnown && active == s.inWorld && b.transform().version() == s.transformVersion &&
             !s.compoundDirty && !s.propertiesDirty);
}

void PhysicsWorld::scanTransforms(bool everything) {
    // Queries may skip the look when no transform changed; steps always look, to notice objects
    // switched on or off. Between steps a query looks only at what the World's journal lists.
    unsigned long long changes = transformChangeCount();
    if (!everything && changes != ~0ull && changes == seenTransformChanges_) return;
    const bool complete = world_.takeChangedTransforms(journal_);
    if (!everything && complete) {
        for (ObjectId id : journal_) {
            auto* t = static_cast<Transform*>(world_.resolve(id)); // ids in the journal are transforms
            if (!t) continue;
            for (const auto& comp : t->gameObject().components()) {
                if (auto* c = asCollider(comp.get())) {
                    if (c->physics() == this && c->state().live && colliderStale(*c) && !placedLater(*c))
                        refreshCollider(*c, true);
                } else if (auto* b = asBody(comp.get())) {
                    if (b->physics() == this && b->sim().live && bodyStale(*b)) refreshBody(*b, true);
                }
            }
        }
    } else {
        for (Collider* c : colliders_)
            if (colliderStale(*c) && !placedLater(*c)) refreshCollider(*c, true);
        for (Rigidbody* b : bodies_)
            if (bodyStale(*b)) refreshBody(*b, true);
    }
    structureDirty_ = structureDirty_ || !changedBodies_.empty() || !changedColliders_.empty();
    syncStructure();
    seenTransformChanges_ = transformChangeCount();
}

void PhysicsWorld::sync() {
    syncStructure();
    scanTransforms(false);
}

void PhysicsWorld::layoutChanged() {
    // Stamps are unique across worlds, so one kept from a world that is gone never matches.
    static std::atomic<uint64_t> stamps{0};
    layoutStamp_ = ++stamps;
}

void PhysicsWorld::syncBeforeMove(const Collider& mover) {
    mover_ = &mover;
    sync();
    mover_ = nullptr;
}

bool PhysicsWorld::placedLater(const Collider& c) const {
    // Only a move of the transform waits: switching on or off is never put off.
    const ColliderState& s = c.state();
    return &c == mover_ && s.object && s.owner->activeInHierarchy();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::beforeStep(float dt) {
    bool anyTarget = false;
    for (Rigidbody* b : bodies_) {
        Rigidbody::Sim& s = b->sim();
        if (!s.inWorld) continue;
        btRigidBody& body = *s.body;
        if (s.hasMovePosition || s.hasMoveRotation) {
            btTransform pose = body.getWorldTransform();
            if (s.hasMovePosition) pose.setOrigin(toBt(s.movePosition));
            if (s.hasMoveRotation) pose.setRotation(toBt(s.moveRotation));
            body.setWorldTransform(pose);
            if (!b->isKinematic()) body.setInterpolationWorldTransform(pose);
            body.activate(true);
            s.hasMovePosition = s.hasMoveRotation = false;
            s.movedByTarget = true;
            anyTarget = true;
        }
        if (b->isKinematic()) continue;
        // Frozen axes hold however the velocity was set.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        if (b->drag() > 0)
            body.setLinearVelocity(body.getLinearVelocity() * (1.0f / (1.0f + dt * b->drag())));
        btVector3 w = body.getAngularVelocity();
        if (b->angularDrag() > 0) w *= 1.0f / (1.0f + dt * b->angularDrag());
        float limit = b->maxAngularVelocity();
        if (w.length2() > limit * limit) w *= limit / w.length();
        body.setAngularVelocity(w);
        s.velocityBeforeStep = fromBt(body.getLinearVelocity());
    }
    if (anyTarget) carryStandalones();
}

void PhysicsWorld::carryStandalones() {
    // Colliders that ride a body outside its shape (triggers, meshes) go with a body sent to a
    // target now, so they meet what the body meets in this step rather than the next (their
    // transforms follow when the step is written back).
    for (Collider* c : colliders_) {
        ColliderState& s = c->state();
        if (!s.object || !s.inWorld || s.controller || !s.ownerBody) continue;
        Rigidbody::Sim& owner = s.ownerBody->sim();
        if (!owner.movedByTarget || !owner.inWorld) continue;
        btTransform rel = poseOf(s.ownerBody->transform()).inverseTimes(poseOf(*s.transform));
        s.object->setWorldTransform(owner.body->getWorldTransform() * rel * s.pose);
        s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
        bt_->world.updateSingleAabb(s.object.get());
    }
}

void PhysicsWorld::afterStep() {
    for (Rigidbody* b : bodies_) {
        Rigidbody::Sim& s = b->sim();
        if (!s.inWorld) continue;
        btRigidBody& body = *s.body;
        if (b->isKinematic()) {
            if (!s.movedByTarget) continue;
        } else {
            btVector3 w = body.getAngularVelocity();
            float limit = b->maxAngularVelocity();
            if (w.length2() > limit * limit) body.setAngularVelocity(w * (limit / w.length()));
            if (!body.isActive() && s.transformKnown && !s.movedByTarget) continue;
        }
        s.movedByTarget = false;
        const btTransform& pose = body.getWorldTransform();
        Transform& t = b->transform();
        t.setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        s.transformVersion = t.version();
        s.transformKnown = true;
    }
}

void PhysicsWorld::physicsStep(float dt) {
    syncStructure();
    scanTransforms(true);
    beforeStep(dt);
    bt_->world.stepSimulation(dt, 0, dt);
    ++steps_;
    afterStep();
    layoutChanged(); // before the contacts are told: a handler may move a controller
    contacts_->update(*this, bt_->dispatcher);
}

void PhysicsWorld::input() { pointer_->update(*this); }

} // namespace host
