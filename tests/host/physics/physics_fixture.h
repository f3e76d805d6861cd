/*
 * Gives the physics tests a ready World and short ways to fill it. A test derives from the
 * fixture, creates colliders through its helpers, then either queries at once or advances time
 * with step(). The contact recorder is added to an object as a component and read after the steps.
 */
#pragma once
// A World with the physics types registered, and helpers that build colliders in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/input/input_events.h"
#include "host/physics/character_controller.h"
#include "host/physics/collider.h"
#include "host/physics/mesh_collider.h"
#include "host/physics/physics.h"
#include "host/physics/physics_install.h"
#include "host/physics/physics_world.h"
#include "host/physics/pointer_ray.h"
#include "host/physics/rigidbody.h"
#include "host/physics/terrain_collider.h"

namespace physicstest {

using namespace host;

class PhysicsFixture : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the World already exists when the types
    // are registered, and a test can add components from its first line.
    PhysicsFixture() { registerPhysicsTypes(); }

    // size is the full edge length: a box at y = -0.5 with height 1 has its top at y = 0. The
    // returned object lets the caller rotate it or add components.
    GameObject& box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject& go = GameObject::Create(name);
        go.layer = layer;
        go.transform().setPosition(position);
        go.AddComponent<BoxCollider>().setSize(size);
        return go;
    }
    GameObject& sphere(const std::string& name, Vector3 position, float radius, int layer = 0) {
        GameObject& go = GameObject::Create(name);
        go.layer = layer;
        go.transform().setPosition(position);
        go.AddComponent<SphereCollider>().setRadius(radius);
        return go;
    }
    // Advances the fixture's own World; a test that makes another World has to run that one
    // itself.
    void step(int frames = 1) { world.frames(frames, 1.0 / 50.0); } // one physics step per frame

    World world;
};

// Records the contact callbacks an object receives, in order.
class ContactLog : public Behaviour {
public:
    // Enter and exit callbacks only. Stays repeat while contact lasts, so they go to a list of
    // their own and do not bury the order of the others.
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& c) override { events.push_back("trigger enter " + c.gameObject().name); }
    void OnTriggerStay(Collider& c) override { stays.push_back(c.gameObject().name); }
    void OnTriggerExit(Collider& c) override { events.push_back("trigger exit " + c.gameObject().name); }
    void OnCollisionEnter(Collision& c) override {
        events.push_back("collision enter " + c.gameObject->name);
        // Keeps a copy, so a test can look at the contact after the callback has returned.
        collisions.push_back(c);
    }
    void OnCollisionStay(Collision& c) override { stays.push_back(c.gameObject->name); }
    void OnCollisionExit(Collision& c) override { events.push_back("collision exit " + c.gameObject->name); }
    std::vector<std::string> stays;
};

} // namespace physicstest
