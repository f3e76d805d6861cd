#pragma once
// A walking capsule that is moved by its behaviours rather than by forces. Move sweeps the
// capsule through the world and slides it along what it meets, climbs ledges up to
// stepOffset and treats slopes steeper than slopeLimit as walls. It is also a collider:
// rays hit it, triggers see it, and bodies bounce off it.
#include <cstdint>
#include <vector>

#include "host/physics/collider.h"

class btCollisionObject;

namespace host {

class CharacterController : public Collider {
public:
    static constexpr const char* typeName = "CharacterController";
    static void Reflect(TypeBuilder<CharacterController>& t);

    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    float slopeLimit = 45; // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f; // gap kept between the capsule and what it touches
    float minMoveDistance = 0;

    // Moves by motion (world units), sliding along obstacles; reports the sides that touched.
    unsigned Move(Vector3 motion);
    // Moves at speed (units per second, vertical part ignored) with gravity; true when grounded.
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return grounded_; }
    unsigned collisionFlags() const { return flags_; }
    // Velocity of the last Move (its displacement over the frame's delta time).
    Vector3 velocity() const { return velocity_; }

    void buildShape(ColliderState& state, const Vector3& scale) const override;

private:
    struct Sweep;
    // What its last look at the broadphase found, and where: a move right after (a soldier's fall
    // and walk in one step) uses it again while nothing in the world has changed.
    struct LastLook {
        std::vector<const btCollisionObject*> found; // before the per-move filters
        Vector3 lo, hi;
        uint64_t stamp = 0;
    };
    LastLook lastLook_;
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool grounded_ = false;
    unsigned flags_ = CollisionFlagsNone;
    Vector3 velocity_{};
    float fallSpeed_ = 0; // SimpleMove's accumulated gravity
};

} // namespace host
