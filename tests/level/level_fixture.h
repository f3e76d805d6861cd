#pragma once
// A headless World for the level-prop tests: the host's types and the level behaviours
// registered, settings in memory with the trace captured, builders for trigger volumes and
// moving bodies, and frames of one physics step each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/anim/anim_install.h"
#include "host/anim/animation.h"
#include "host/audio/audio_install.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/trace.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/input/input_install.h"
#include "host/kits/fps/fps_install.h"
#include "host/kits/waypoints/waypoints_install.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "host/physics/rigidbody.h"
#include "host/render/render_install.h"
#include "level/level_types.h"
#include "npc/npc_types.h"
#include "tests/support/behaviour_fixture.h"

namespace leveltest {

constexpr double physicsFrame = 1.0 / 50.0; // one physics step per frame

struct RegisteredTypes {
    RegisteredTypes() {
        host::registerAnimTypes();
        host::registerAudioTypes();
        host::registerPhysicsTypes();
        host::registerRenderTypes();
        host::registerInputTypes();
        host::registerWaypointTypes();
        host::registerFpsTypes();
        game::registerNpcTypes(host::TypeRegistry::instance());
        game::registerLevelTypes(host::TypeRegistry::instance());
    }
};

class LevelTest : public ::testing::Test {
protected:
    host::GameObject& makeAt(const std::string& name, host::Vector3 at) {
        host::GameObject& go = host::GameObject::Create(name);
        go.transform().setPosition(at);
        return go;
    }
    // A trigger box.
    host::GameObject& volume(const std::string& name, host::Vector3 at, host::Vector3 size) {
        host::GameObject& go = makeAt(name, at);
        auto& box = go.AddComponent<host::BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(true);
        return go;
    }
    // A solid box moved by setting its transform. Its body is a free one without gravity or
    // spin: triggers report free bodies and character controllers, not kinematic ones.
    host::GameObject& mover(const std::string& name, const std::string& tag, host::Vector3 at,
                            host::Vector3 size = {1, 1, 1}) {
        host::GameObject& go = makeAt(name, at);
        go.tag = tag;
        go.AddComponent<host::BoxCollider>().setSize(size);
        auto& body = go.AddComponent<host::Rigidbody>();
        body.setUseGravity(false);
        body.setFreezeRotation(true);
        return go;
    }

    // Log lines of the trace that read exactly `text`.
    static int logged(const std::string& text) {
        int n = 0;
        for (const auto& e : host::trace::capturedOf("log"))
            if (e.value("text", "") == text) ++n;
        return n;
    }
    static std::vector<nlohmann::json> soundsOf(const std::string& clipName) {
        std::vector<nlohmann::json> out;
        for (const auto& e : host::trace::capturedOf("sound"))
            if (e.value("clip", "") == clipName) out.push_back(e);
        return out;
    }

    // Frames of the World current now (a table case may make its own).
    static void frame() { host::World::require().frame(physicsFrame); }
    static void frames(int n) { host::World::require().frames(n, physicsFrame); }
    // Frames until the game clock has reached `t` seconds.
    static void until(double t) {
        while (host::Time::timeAsDouble() < t - 1e-9)
            frame();
    }
    // A mover with that tag steps into the volume at `at` (from 10 m to the side).
    host::GameObject& walkIn(const std::string& tag, host::Vector3 at) {
        host::GameObject& walker = mover("Walker " + tag, tag, at + host::Vector3{10, 0, 0});
        frame();
        walker.transform().setPosition(at);
        frame();
        return walker;
    }
    static void walkOut(host::GameObject& walker) {
        walker.transform().setPosition(walker.transform().position() + host::Vector3{-20, 0, 0});
        frame();
    }
    // Walks in and out again; returns the game time of the entry.
    double passAt(const std::string& tag, host::Vector3 at) {
        host::GameObject& walker = walkIn(tag, at);
        const double entered = host::Time::timeAsDouble();
        walkOut(walker);
        return entered;
    }

    RegisteredTypes types_;
    testsupport::CapturedRun captured_;
    host::World world;
};

} // namespace leveltest
