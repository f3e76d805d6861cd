#pragma once
// A headless World for the ground enemy tests: the host and game types registered, a memory
// settings store, trace capture for sounds, and builders for soldiers, clip players and targets.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "enemies/ground/ground_types.h"
#include "enemies/ground/launcher_enemy.h"
#include "enemies/ground/rifle_ground_enemy.h"
#include "enemies/ground/rifle_ground_enemy_menu.h"
#include "host/anim/anim_install.h"
#include "host/anim/animation.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_install.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/trace.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "host/physics/rigidbody.h"
#include "host/storage/player_prefs.h"
#include "mission/game_manager.h"
#include "mission/mission_types.h"
#include "tests/support/behaviour_fixture.h"

namespace groundtest {

constexpr double frame60 = 1.0 / 60.0;

// Registered before the World is made, so that making it resets every class-wide static.
struct RegisteredTypes {
    RegisteredTypes() {
        host::registerAnimTypes();
        host::registerAudioTypes();
        host::registerPhysicsTypes();
        auto& registry = host::TypeRegistry::instance();
        game::registerMissionTypes(registry);
        game::registerGroundTypes(registry);
    }
};

using testsupport::clip;
using testsupport::sound;

class GroundTest : public ::testing::Test {
protected:
    // A clip player on `go` with one state per name, each clip `length` seconds long.
    host::Animation& clipPlayer(host::GameObject& go, std::initializer_list<const char*> names,
                                float length = 1) {
        auto& anim = go.AddComponent<host::Animation>();
        anim.playAutomatically = false;
        for (const char* n : names)
            anim.AddClip(clip(n, length), n);
        return anim;
    }

    // The player: named and tagged "Player" unless told otherwise.
    host::GameObject& makePlayer(host::Vector3 at, const std::string& name = "Player",
                                 const std::string& tag = "Player") {
        host::GameObject& p = host::GameObject::Create(name);
        p.tag = tag;
        p.transform().setPosition(at);
        return p;
    }

    // A soldier root with a "model" child at the root's position (the range origin).
    host::GameObject& makeSoldierRoot(const std::string& name, host::Vector3 at) {
        host::GameObject& root = host::GameObject::Create(name);
        root.transform().setPosition(at);
        host::GameObject& body = host::GameObject::Create("model");
        body.transform().SetParent(&root.transform(), false);
        return root;
    }
    static host::Transform& modelOf(host::GameObject& root) { return *root.transform().Find("model"); }

    // A template's original, built by `build` before it could wake (never found, only copied).
    template <class F>
    host::GameObject& makeTemplate(const std::string& name, F&& build) {
        world.beginBatch();
        host::GameObject& root = host::GameObject::Create(name);
        build(root);
        world.makeTemplate(root);
        world.endBatch();
        return root;
    }
    // A muzzle-flash template and a muzzle point under `root`.
    host::GameObject& makeFlashTemplate() {
        return makeTemplate("Flash", [](host::GameObject&) {});
    }
    host::GameObject& makeMuzzle(host::GameObject& root) {
        host::GameObject& muzzle = host::GameObject::Create("Muzzle");
        muzzle.transform().SetParent(&root.transform(), false);
        muzzle.transform().setLocalPosition({0, 1.5f, 0.5f});
        return muzzle;
    }

    // Live objects of that name in the current World.
    static int liveNamed(const std::string& name) {
        int n = 0;
        host::World::require().forEachObject([&](host::GameObject& go) {
            if (go.name == name && !go.isBeingDestroyed()) ++n;
        });
        return n;
    }

    // Sound events of the trace for one clip name.
    static int soundsOf(const std::string& clipName) {
        int n = 0;
        for (const auto& e : host::trace::capturedOf("sound"))
            if (e.value("clip", "") == clipName) ++n;
        return n;
    }

    void run(double seconds, double step = frame60) { world.frames(int(seconds / step + 0.5), step); }

    RegisteredTypes types_;
    testsupport::CapturedRun captured_;
    host::SettingsStore& store = captured_.store;
    host::World world;
};

} // namespace groundtest
