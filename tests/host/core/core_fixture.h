#pragma once
// Behaviours that write what happens to them into one journal, and a World to run them in.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"

namespace coretest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void note(const std::string& line) { journal().push_back(line); }

// Every lifecycle callback, journalled as "<object>.<Callback>".
class Recorder : public host::Behaviour {
public:
    static constexpr const char* typeName = "Recorder";
    static void Reflect(host::TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label);
        t.method("Ping", &Recorder::Ping);
        t.method("Say", &Recorder::Say);
    }
    std::string label;
    std::function<void(Recorder&)> onUpdate; // extra work in Update, set by a test

    std::string who() const { return label.empty() ? gameObject().name : label; }
    void Awake() override { note(who() + ".Awake"); }
    void OnEnable() override { note(who() + ".OnEnable"); }
    void Start() override { note(who() + ".Start"); }
    void Update() override {
        note(who() + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { note(who() + ".LateUpdate"); }
    void FixedUpdate() override { note(who() + ".FixedUpdate"); }
    void OnGUI() override { note(who() + ".OnGUI"); }
    void OnDisable() override { note(who() + ".OnDisable"); }
    void OnDestroy() override { note(who() + ".OnDestroy"); }
    void Ping() { note(who() + ".Ping"); }
    void Say(std::string text) { note(who() + ".Say " + text); }
};

// Overrides nothing but a method: it must cost nothing in the passes.
class Quiet : public host::Behaviour {
public:
    static constexpr const char* typeName = "Quiet";
    static void Reflect(host::TypeBuilder<Quiet>& t) { t.method("Ping", &Quiet::Ping); }
    int pings = 0;
    void Ping() { ++pings; }
};

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        host::TypeRegistry::instance().add<Recorder>();
        host::TypeRegistry::instance().add<Quiet>();
        journal().clear();
        host::log::setCapture(true);
        host::log::clearCaptured();
    }
    ~CoreTest() override { host::log::setCapture(false); }

    // Journal lines that start with a prefix, in order.
    static std::vector<std::string> linesOf(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& l : journal())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    static int count(const std::string& line) {
        int n = 0;
        for (const auto& l : journal())
            n += l == line;
        return n;
    }
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& l : host::log::captured())
            if (l.level == host::LogLevel::Error) out.push_back(l.text);
        return out;
    }
    void step(int frames = 1) { world.frames(frames, 1.0 / 50); } // one physics step per frame

    host::World world;
};

} // namespace coretest
