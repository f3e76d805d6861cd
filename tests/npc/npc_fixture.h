#pragma once
// A headless World for the NPC tests: the host's and the NPC types registered, a memory settings
// store with the trace captured, and builders for waypoints, walls and patrol walkers.
#include <gtest/gtest.h>

#include <string>

#include "host/anim/anim_install.h"
#include "host/anim/animation.h"
#include "host/audio/audio_install.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/trace.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "npc/npc_types.h"
#include "tests/support/behaviour_fixture.h"

namespace npctest {

constexpr double frame60 = 1.0 / 60.0;

// Registered before the World is made, so that making it resets every class-wide static.
struct RegisteredTypes {
    RegisteredTypes() {
        host::registerAnimTypes();
        host::registerAudioTypes();
        host::registerPhysicsTypes();
        game::registerNpcTypes(host::TypeRegistry::instance());
    }
};

class NpcTest : public ::testing::Test {
protected:
    host::GameObject& makeAt(const std::string& name, host::Vector3 at) {
        host::GameObject& go = host::GameObject::Create(name);
        go.transform().setPosition(at);
        return go;
    }
    // A solid box on `layer`.
    host::GameObject& wall(host::Vector3 at, host::Vector3 size, int layer) {
        host::GameObject& go = makeAt("Wall", at);
        go.layer = layer;
        go.AddComponent<host::BoxCollider>().setSize(size);
        return go;
    }

    void frame(double step = frame60) { world.frame(step); }
    void run(double seconds, double step = frame60) { world.frames(int(seconds / step + 0.5), step); }
    double now() const { return world.time().time; }

    RegisteredTypes types_;
    testsupport::CapturedRun captured_;
    host::World world;
};

} // namespace npctest
