#pragma once
// The physics module of a World: one Bullet dynamics world holding every collider and body,
// kept in step with the scene's transforms. It synchronises before every query and step,
// simulates in the World's fixed steps, then delivers trigger and collision contacts, and
// turns pointer presses on colliders into OnMouseDown / OnMouseDrag / OnMouseUp.
#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/module.h"
#include "host/core/object_id.h"
#include "host/math/ray.h"
#include "host/physics/layer_matrix.h"
#include "host/physics/physics_settings.h"
#include "host/physics/physics_types.h"

class btCollisionObject;
class btConvexShape;
class btTransform;
class btDiscreteDynamicsWorld;

namespace host {

class World;
class Collider;
class Rigidbody;
class ContactTracker;
class PointerTracker;
struct BulletWorld;

class PhysicsWorld : public WorldModule {
public:
    // The World's physics module, made on first use.
    static PhysicsWorld& of(World& world);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // Pointer events are read here: the input module must come before physics in the World.
    void input() override;
    void physicsStep(float dt) override;
    void componentRemoved(Component& c) override;

    void apply(const PhysicsSettings& settings);
    Vector3 gravity() const;
    void setGravity(Vector3 g);
    bool queriesHitTriggers = true;
    const LayerCollisionMatrix& layerMatrix() const { return matrix_; }
    // Contacts between two layers on or off from the next step on.
    void setLayersCollide(int a, int b, bool collide);

    // ---- queries (each synchronises first)
    // How far along the ray a query casts: up to where it leaves the bounds of everything in
    // the world, at most maxDistance; -1 when it misses them. The segment every ray query casts.
    float queryReach(const Ray& ray, float maxDistance);
    bool raycast(const Ray& ray, float maxDistance, uint32_t mask, QueryTriggerInteraction q,
                 RaycastHit* hit);
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, uint32_t mask,
                                       QueryTriggerInteraction q);
    // Colliders overlapping a convex shape at a pose, in registration order; stops at the first
    // when firstOnly.
    std::vector<Collider*> overlap(const btConvexShape& shape, const btTransform& pose, uint32_t mask,
                                   QueryTriggerInteraction q, bool firstOnly,
                                   const btCollisionObject* exclude = nullptr);
    bool hitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    // ---- for components
    void enlist(Collider& c);
    void enlist(Rigidbody& b);
    void forget(Collider& c);
    void forget(Rigidbody& b);
    void colliderChanged(Collider& c);
    void bodyChanged(Rigidbody& b);
    // Brings Bullet up to date with the scene: new and changed components, moved transforms.
    void sync();
    // Adopts new components and rebuilds changed ones, without looking at every transform.
    void syncStructure();
    // sync() for a character controller about to move: its own collider, which its sweeps never
    // meet, waits for the look after the move.
    void syncBeforeMove(const Collider& mover);
    // Changes whenever anything in Bullet may have been added, removed or moved (every refresh
    // of a collider or body, every step): what a look at the broadphase found still holds while
    // it stays the same.
    uint64_t layoutStamp() const { return layoutStamp_; }

    btDiscreteDynamicsWorld& bullet();
    World& world() const { return world_; }
    // The collider a Bullet object (and compound child, -1 when none) stands for.
    static Collider* colliderOf(const btCollisionObject* object, int childIndex);
    static GameObject* ownerOf(const btCollisionObject* object);
    // Whether a Bullet object may be reported by a query now (active object, mask, triggers).
    static bool queryAccepts(const btCollisionObject* object, uint32_t mask, bool hitTriggers);
    bool layersCollide(const btCollisionObject* a, const btCollisionObject* b) const;
    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    long stepCount() const { return steps_; }

private:
    bool adopt(Collider& c);
    bool adopt(Rigidbody& b);
    void adoptPending();
    void refreshCollider(Collider& c, bool checkTransform);
    void refreshBody(Rigidbody& b, bool checkTransform);
    void removeStandalone(Collider& c);
    void detachFromBody(Collider& c);
    void rebuildCompound(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void addBody(Rigidbody& b);
    void beforeStep(float dt);
    void carryStandalones();
    void afterStep();
    void resolveLayerNames();
    void scanTransforms(bool everything);
    static bool colliderStale(const Collider& c);
    bool placedLater(const Collider& c) const;
    void layoutChanged();
    static bool bodyStale(const Rigidbody& b);

    World& world_;
    std::unique_ptr<BulletWorld> bt_;
    LayerCollisionMatrix matrix_;
    PhysicsSettings settings_;
    bool namesResolved_ = true;
    std::vector<Collider*> colliders_; // live, in registration order
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    bool structureDirty_ = false;
    std::vector<Collider*> changedColliders_;
    std::vector<Rigidbody*> changedBodies_;
    unsigned long long seenTransformChanges_ = ~0ull;
    std::vector<ObjectId> journal_;   // the World's changed transforms, taken at each look
    const Collider* mover_ = nullptr; // see syncBeforeMove
    uint64_t layoutStamp_ = 0;
    uint64_t nextSerial_ = 1;
    long steps_ = 0;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<PointerTracker> pointer_;
};

} // namespace host
