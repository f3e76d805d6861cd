#pragma once
// Shared pieces of the animation tests: a World with the animation types registered, clips
// made in code, and a behaviour that records the animation events it receives.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/anim/anim_install.h"
#include "host/anim/animation.h"
#include "host/anim/animator.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"

namespace animtest {

constexpr double frame60 = 1.0 / 60.0;

// A clip moving the object's local position linearly from `from` to `to` over `length`.
inline std::shared_ptr<host::AnimationClip> moveClip(const std::string& name, host::Vector3 from,
                                                     host::Vector3 to, float length, host::WrapMode mode,
                                                     std::string path = "") {
    auto clip = std::make_shared<host::AnimationClip>(name);
    clip->wrapMode = mode;
    host::AnimationCurve curve(host::CurveProperty::LocalPosition);
    curve.key(0, from).key(length, to);
    clip->SetCurve(std::move(path), std::move(curve));
    return clip;
}

// A clip holding one position for `length` seconds.
inline std::shared_ptr<host::AnimationClip> holdClip(const std::string& name, host::Vector3 at,
                                                     float length = 1,
                                                     host::WrapMode mode = host::WrapMode::Loop) {
    return moveClip(name, at, at, length, mode);
}

class EventProbe : public host::Behaviour {
public:
    static constexpr const char* typeName = "EventProbe";
    static void Reflect(host::TypeBuilder<EventProbe>& t) {
        t.method("Footstep", &EventProbe::Footstep);
        t.method("Hit", &EventProbe::Hit);
        t.method("Vanish", &EventProbe::Vanish);
    }
    void Footstep() {
        ++footsteps;
        times.push_back(float(host::World::require().time().time));
    }
    void Hit(float amount) { hits.push_back(amount); }
    void Vanish() { host::World::require().destroyImmediate(gameObject()); }

    int footsteps = 0;
    std::vector<float> times;
    std::vector<float> hits;
};

class AnimTest : public testing::Test {
protected:
    void SetUp() override {
        host::registerAnimTypes();
        host::log::setCapture(true);
        host::log::clearCaptured();
    }
    void TearDown() override { host::log::setCapture(false); }

    // Log lines that contain a text.
    static int logLinesWith(const std::string& text) {
        int n = 0;
        for (const auto& line : host::log::captured())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    host::Animation& player(host::GameObject& go) { return go.AddComponent<host::Animation>(); }
    void run(double seconds, double step = frame60) {
        int n = int(seconds / step + 0.5);
        world.frames(n, step);
    }

    host::World world;
};

inline void expectNear(host::Vector3 actual, host::Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace animtest
