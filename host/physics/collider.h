#pragma once
// Colliders: the shapes that rays, sweeps, triggers and bodies meet. A collider follows its
// object's transform (position, rotation and scale), including moves made by behaviours
// between physics steps. Solid box, sphere and capsule colliders on an object with a
// Rigidbody become that body's shape; every other collider is a fixed shape that follows its
// transform. Triggers report overlaps instead of pushing back.
#include <memory>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/ray.h"
#include "host/physics/physics_types.h"

namespace host {

class PhysicsWorld;
struct ColliderState;

class Collider : public Component {
public:
    static constexpr const char* typeName = "Collider";
    static void Reflect(TypeBuilder<Collider>& t);

    Collider();
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);

    // The body this collider moves with, if any (a Rigidbody on the same object).
    Ref<Rigidbody> attachedRigidbody() const;
    // World-space box around the collider as it was last synchronised.
    Bounds bounds() const;
    // A ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void onRemoved() override;

    // ---- for the physics module
    // Builds the Bullet shape for the object's current world scale into state (shape, its
    // pose inside the object, and any data the shape references).
    virtual void buildShape(ColliderState& state, const Vector3& scale) const = 0;
    // Shapes that may be part of a moving body (convex ones).
    virtual bool isConvex() const { return true; }
    ColliderState& state() const { return *state_; }
    PhysicsWorld* physics() const { return physics_; }
    void detachPhysics() { physics_ = nullptr; }

protected:
    // Size or shape changed: the module rebuilds the Bullet shape before the next query or step.
    void geometryChanged();

private:
    std::unique_ptr<ColliderState> state_;
    PhysicsWorld* physics_ = nullptr;
    bool enabled_ = true;
    bool isTrigger_ = false;
};

class BoxCollider : public Collider {
public:
    static constexpr const char* typeName = "BoxCollider";
    static void Reflect(TypeBuilder<BoxCollider>& t);

    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    Vector3 size() const { return size_; }
    void setSize(Vector3 s);

    void buildShape(ColliderState& state, const Vector3& scale) const override;

private:
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    static constexpr const char* typeName = "SphereCollider";
    static void Reflect(TypeBuilder<SphereCollider>& t);

    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    float radius() const { return radius_; }
    void setRadius(float r);

    void buildShape(ColliderState& state, const Vector3& scale) const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    static constexpr const char* typeName = "CapsuleCollider";
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    float radius() const { return radius_; }
    void setRadius(float r);
    // End to end, caps included; never less than twice the radius.
    float height() const { return height_; }
    void setHeight(float h);
    // The capsule's axis in the object's space: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void setDirection(int axis);

    void buildShape(ColliderState& state, const Vector3& scale) const override;

private:
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace host
