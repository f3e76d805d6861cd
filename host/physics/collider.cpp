/*
 * Stores what a collider is set to and turns it into Bullet geometry on demand. Geometry setters
 * write a field and go through geometryChanged, which marks the shared ColliderState dirty and
 * notifies the physics world; buildShape later fills that state with a shape and a pose. Queries
 * run the other way: they ask the world to synchronise first, then read shape and pose from the
 * state. The world pointer may be null, so it is tested before use, and without it the setters
 * still store their values.
 */
#include "host/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/physics/bullet_state.h"
#include "host/physics/physics_world.h"
#include "host/physics/rigidbody.h"

namespace host {

// Reflected writes go through the setters, so a value set by name notifies the physics world just
// as a direct call does.
void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.property<bool>(
        "enabled", [](const Collider& c) { return c.enabled(); },
        [](Collider& c, bool v) { c.setEnabled(v); });
    t.property<bool>(
        "isTrigger", [](const Collider& c) { return c.isTrigger(); },
        [](Collider& c, bool v) { c.setIsTrigger(v); });
}

// Joins the world that is current at construction; with none, the collider stays outside physics.
// The derived part does not exist yet when enlist receives this object, so buildShape, which is
// pure virtual here, must not be called from there.
Collider::Collider() : state_(std::make_unique<ColliderState>()) {
    if (World* w = World::current()) {
        physics_ = &PhysicsWorld::of(*w);
        physics_->enlist(*this);
    }
}

// Defined here because the unique_ptr needs the complete ColliderState to delete it, and the
// header only declares that type.
Collider::~Collider() = default;

void Collider::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (physics_) physics_->colliderChanged(*this);
}

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    // Unlike setEnabled, a trigger change also marks the geometry dirty, so the shape is rebuilt
    // and not just reported as changed.
    geometryChanged();
}

void Collider::geometryChanged() {
    // The flag is set before the notification, so colliderChanged already sees the state as dirty.
    state_->geometryDirty = true;
    if (physics_) physics_->colliderChanged(*this);
}

void Collider::onRemoved() {
    if (physics_) physics_->forget(*this);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    // Brings the ownership data up to date first, since ownerBody may be stale after components
    // were added or removed.
    if (physics_) physics_->syncStructure();
    if (state_->ownerBody) return Ref<Rigidbody>(state_->ownerBody);
    return {};
}

Bounds Collider::bounds() const {
    if (physics_) physics_->sync();
    const ColliderState& s = *state_;
    btVector3 lo, hi;
    if (s.object && s.inWorld) {
        s.shape->getAabb(s.object->getWorldTransform(), lo, hi);
    } else if (s.body && s.shape) {
        // As part of a body the collider has no pose of its own: the body's pose times childPose
        // gives it. An unrotated body at x = 10 with a child offset of 2 puts the shape at x = 12.
        s.shape->getAabb(s.body->sim().body->getWorldTransform() * s.childPose, lo, hi);
    } else {
        // With no usable shape the result is a box of zero size at the object's position.
        Vector3 p = transform().position();
        return Bounds(p, Vector3::zero());
    }
    Bounds b;
    b.SetMinMax(fromBt(lo), fromBt(hi));
    return b;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!physics_) return false;
    // Synchronising first makes the ray meet the collider where its object is now. On a miss, hit
    // is left untouched.
    physics_->sync();
    const ColliderState& s = *state_;
    if (!s.shape || !s.inWorld) return false;
    btTransform pose;
    if (s.object)
        pose = s.object->getWorldTransform();
    else if (s.body)
        pose = s.body->sim().body->getWorldTransform() * s.childPose;
    else
        return false;
    // Bullet needs a finite end point, so an unlimited ray is cut at 10000 units.
    float length = std::isfinite(maxDistance) ? maxDistance : 1e4f;
    btVector3 from = toBt(ray.origin), to = toBt(ray.GetPoint(length));
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // A temporary object carries just this collider's shape, so other shapes of the same body
    // cannot be hit. It only borrows the shape; state_ keeps ownership.
    btCollisionObject probe;
    probe.setCollisionShape(s.shape.get());
    probe.setWorldTransform(pose);
    btTransform tFrom(btQuaternion::getIdentity(), from), tTo(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(tFrom, tTo, &probe, s.shape.get(), pose, cb);
    if (!cb.hasHit()) return false;
    // The fraction runs from 0 to 1 along the tested segment: 0.25 on a length of 20 gives a
    // distance of 5.
    hit.distance = float(cb.m_closestHitFraction) * length;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = fromBt(cb.m_hitNormalWorld.normalized());
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    hit.rigidbody = attachedRigidbody();
    hit.transform = Ref<Transform>(&transform());
    hit.gameObject = Ref<GameObject>(&gameObject());
    return true;
}

// ---------------------------------------------------------------- primitives

namespace {
// The centre scales per axis: centre (0, 1, 0) under scale (1, 3, 1) becomes an offset of (0, 3,
// 0).
btTransform offsetPose(const Vector3& center, const Vector3& scale) {
    return btTransform(btQuaternion::getIdentity(), toBt(Vector3::Scale(center, scale)));
}
} // namespace

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>();
    t.property<Vector3>(
        "center", [](const BoxCollider& c) { return c.center(); },
        [](BoxCollider& c, Vector3 v) { c.setCenter(v); });
    t.property<Vector3>(
        "size", [](const BoxCollider& c) { return c.size(); },
        [](BoxCollider& c, Vector3 v) { c.setSize(v); });
}

void BoxCollider::setCenter(Vector3 c) {
    center_ = c;
    geometryChanged();
}

void BoxCollider::setSize(Vector3 s) {
    size_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    geometryChanged();
}

void BoxCollider::buildShape(ColliderState& state, const Vector3& scale) const {
    btVector3 half = toBt(Vector3::Scale(size_, scale) * 0.5f);
    // Keeps a flat box, such as one of size (1, 0, 1), from having a zero half extent.
    half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; thin boxes need a thinner margin.
    float thinnest = float(std::min({half.x(), half.y(), half.z()}));
    // A half extent of 0.5 keeps the margin of 0.04, while one of 0.05 lowers it to 0.025.
    box->setMargin(std::min(0.04f, thinnest * 0.5f));
    state.shape = std::move(box);
    state.pose = offsetPose(center_, scale);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.inherit<Collider>();
    t.property<Vector3>(
        "center", [](const SphereCollider& c) { return c.center(); },
        [](SphereCollider& c, Vector3 v) { c.setCenter(v); });
    t.property<float>(
        "radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, float v) { c.setRadius(v); });
}

void SphereCollider::setCenter(Vector3 c) {
    center_ = c;
    geometryChanged();
}

void SphereCollider::setRadius(float r) {
    radius_ = std::fabs(r);
    geometryChanged();
}

void SphereCollider::buildShape(ColliderState& state, const Vector3& scale) const {
    // A sphere stays round: the largest scale axis sets its size.
    float s = std::max({scale.x, scale.y, scale.z});
    // Radius 0.5 under scale (1, 2, 3) gives 1.5; the floor keeps a zero radius valid.
    state.shape = std::make_unique<btSphereShape>(std::max(radius_ * s, 1e-4f));
    state.pose = offsetPose(center_, scale);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.inherit<Collider>();
    t.property<Vector3>(
        "center", [](const CapsuleCollider& c) { return c.center(); },
        [](CapsuleCollider& c, Vector3 v) { c.setCenter(v); });
    t.property<float>(
        "radius", [](const CapsuleCollider& c) { return c.radius(); },
        [](CapsuleCollider& c, float v) { c.setRadius(v); });
    t.property<float>(
        "height", [](const CapsuleCollider& c) { return c.height(); },
        [](CapsuleCollider& c, float v) { c.setHeight(v); });
    t.property<int>(
        "direction", [](const CapsuleCollider& c) { return c.direction(); },
        [](CapsuleCollider& c, int v) { c.setDirection(v); });
}

void CapsuleCollider::setCenter(Vector3 c) {
    center_ = c;
    geometryChanged();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = std::fabs(r);
    geometryChanged();
}

void CapsuleCollider::setHeight(float h) {
    // A height below twice the radius is stored as given. The minimum is applied in buildShape, so
    // radius and height can be set in either order.
    height_ = std::fabs(h);
    geometryChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // buildShape indexes the scale with this value, so it has to stay within 0 to 2.
    direction_ = std::clamp(axis, 0, 2);
    geometryChanged();
}

void CapsuleCollider::buildShape(ColliderState& state, const Vector3& scale) const {
    // The axis scale stretches the length; the larger of the other two sets the radius.
    float along = scale[direction_];
    float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    float r = std::max(radius_ * across, 1e-4f);
    // Bullet wants the length between the cap centres, not the full height: height 2 with radius
    // 0.5 leaves 1. A height of 0.6 would give -0.4, so it becomes 0 and the capsule turns into a
    // sphere.
    float straight = std::max(height_ * along - 2 * r, 0.0f);
    if (direction_ == 0)
        state.shape = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (direction_ == 2)
        state.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    else
        state.shape = std::make_unique<btCapsuleShape>(r, straight);
    state.pose = offsetPose(center_, scale);
}

} // namespace host
