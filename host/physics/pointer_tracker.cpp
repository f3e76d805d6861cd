/*
 * Turns the frame's queued pointer events into mouse callbacks on the behaviours that share an
 * object with the struck collider. A press that hits stores the collider's id and the finger, and
 * the matching release goes to that stored id without casting again. Callbacks may destroy or
 * disable objects, so targets are kept as ids and resolved anew at each delivery.
 */
#include "host/physics/pointer_tracker.h"

#include <vector>

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/input/input_events.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "host/physics/pointer_ray.h"

namespace host {
namespace {

void sendTo(World& world, ObjectId colliderId, const char* name, void (Behaviour::*callback)()) {
    auto* c = static_cast<Collider*>(world.resolve(colliderId));
    if (!c || c->isBeingDestroyed()) return;
    GameObject& go = c->gameObject();
    // Ids are collected first because a callback may add or remove components, which would upset a
    // loop running over components() itself.
    std::vector<ObjectId> ids;
    for (const auto& comp : go.components())
        if (comp->type().isBehaviour) ids.push_back(comp->id());
    for (ObjectId id : ids) {
        auto* b = static_cast<Behaviour*>(world.resolve(id));
        if (!b || !b->enabled() || b->isBeingDestroyed() || !go.activeInHierarchy() || go.isBeingDestroyed())
            continue;
        world.guarded(*b, name, [&] { (b->*callback)(); });
    }
}

} // namespace

void PointerTracker::update(PhysicsWorld& physics) {
    World& world = physics.world();
    InputEventQueue& queue = world.service<InputEventQueue>();
    PointerRaySource& source = world.service<PointerRaySource>();
    bool pressedNow = false;
    for (size_t i = 0; i < queue.events.size(); ++i) {
        // Copied and reached by index, so a callback that appends to the queue cannot leave e
        // dangling.
        const InputEvent e = queue.events[i];
        bool primary = e.fingerId >= 0 || e.button == 0;
        if (!primary) continue;
        if (e.type == InputEventType::PointerDown && !pressing_) {
            Ray ray;
            RaycastHit hit;
            if (!source.ray || !source.ray(e.position, ray)) continue;
            if (!physics.raycast(ray, std::numeric_limits<float>::infinity(),
                                 LayerMask::DefaultRaycastLayers(), QueryTriggerInteraction::UseGlobal, &hit))
                continue;
            pressing_ = true;
            pressedNow = true;
            finger_ = e.fingerId;
            target_ = hit.collider.id();
            sendTo(world, target_, "OnMouseDown", &Behaviour::OnMouseDown);
        } else if (e.type == InputEventType::PointerUp && pressing_ && e.fingerId == finger_) {
            pressing_ = false;
            sendTo(world, target_, "OnMouseUp", &Behaviour::OnMouseUp);
            target_ = {};
        }
    }
    // No drag in the frame of the press; a press and release within one frame sends only down and
    // up.
    if (pressing_ && !pressedNow) sendTo(world, target_, "OnMouseDrag", &Behaviour::OnMouseDrag);
    // A destroyed target ends the press without OnMouseUp, so the next press can be followed.
    if (pressing_ && !world.resolve(target_)) pressing_ = false;
}

} // namespace host
