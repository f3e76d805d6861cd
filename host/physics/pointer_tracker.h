#pragma once
// Pointer presses on colliders. Each frame, in the physics module's input step, the events of
// host::InputEventQueue are read in order: a press (left mouse button or a touch) casts a ray
// through PointerRaySource and the collider it strikes gets OnMouseDown; every later frame
// while the press is held it gets OnMouseDrag; the release sends OnMouseUp to that same
// collider wherever the pointer is then. One press is followed at a time.
#include "host/core/object_id.h"

namespace host {

class PhysicsWorld;

class PointerTracker {
public:
    void update(PhysicsWorld& physics);
    bool pressing() const { return pressing_; }

private:
    ObjectId target_; // the collider pressed
    int finger_ = -1;
    bool pressing_ = false;
};

} // namespace host
