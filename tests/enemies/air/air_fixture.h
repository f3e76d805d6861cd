#pragma once
// A headless World for the helicopter tests: the host and game types registered, a memory
// settings store, trace capture for sounds, and builders for templates, clip players and sounds.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "enemies/air/air_types.h"
#include "enemies/ground/ground_types.h"
#include "host/anim/anim_install.h"
#include "host/anim/animation.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_install.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/trace.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/physics/physics_install.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"
#include "mission/mission_types.h"
#include "tests/support/behaviour_fixture.h"

namespace airtest {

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
        game::registerAirTypes(registry);
    }
};

using testsupport::clip;
using testsupport::sound;

class AirTest : public ::testing::Test {
protected:
    host::GameObject& makeAt(const std::string& name, host::Vector3 at) {
        host::GameObject& go = host::GameObject::Create(name);
        go.transform().setPosition(at);
        return go;
    }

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
    host::GameObject& makeEmptyTemplate(const std::string& name) {
        return makeTemplate(name, [](host::GameObject&) {});
    }

    // A clip player on `go` with one state per name.
    host::Animation& clipPlayer(host::GameObject& go, std::initializer_list<const char*> names,
                                float length = 1) {
        auto& anim = go.AddComponent<host::Animation>();
        anim.playAutomatically = false;
        for (const char* n : names)
            anim.AddClip(clip(n, length), n);
        return anim;
    }

    // Live scene objects of that name (not being destroyed).
    static std::vector<host::GameObject*> liveNamed(const std::string& name) {
        std::vector<host::GameObject*> out;
        host::World::require().forEachObject([&](host::GameObject& go) {
            if (go.name == name && !go.isBeingDestroyed()) out.push_back(&go);
        });
        return out;
    }
    static int countNamed(const std::string& name) { return int(liveNamed(name).size()); }

    // Sound events of the trace for one clip name, in order.
    static std::vector<nlohmann::json> soundsOf(const std::string& clipName) {
        std::vector<nlohmann::json> out;
        for (const auto& e : host::trace::capturedOf("sound"))
            if (e.value("clip", "") == clipName) out.push_back(e);
        return out;
    }

    void frame(double step = frame60) { world.frame(step); }
    void run(double seconds, double step = frame60) { world.frames(int(seconds / step + 0.5), step); }
    double now() const { return world.time().time; }

    // Steps frames until `holds` is true and returns the game time of that frame; -1 when it
    // does not hold within `limit` seconds.
    double timeWhen(const std::function<bool()>& holds, double limit, double step = frame60) {
        const double until = now() + limit;
        while (now() <= until) {
            frame(step);
            if (holds()) return now();
        }
        return -1;
    }

    RegisteredTypes types_;
    testsupport::CapturedRun captured_;
    host::SettingsStore& store = captured_.store;
    host::World world;
};

} // namespace airtest
