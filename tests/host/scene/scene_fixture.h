/*
 * Gives each content test an empty content root on disk, a world, a diagnostics list and two
 * registered component types. A test writes files with write(), loads them through the host
 * loaders and inspects the world and diagnostics. The content root is a setting shared by the
 * whole process, so the fixture saves the previous one and puts it back.
 */
#pragma once
// A throw-away content root with a few files, and component types with every kind of field.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/scene/content_file.h"
#include "host/scene/scene_loader.h"

namespace scenetest {

enum class Mode { Walk, Run, Crawl };
} // namespace scenetest

// The specialisation has to come before Soldier::Reflect uses the enum, and it cannot be declared
// inside scenetest, which is why that namespace is closed and reopened around it.
template <>
struct host::EnumNames<scenetest::Mode> {
    static constexpr std::pair<const char*, scenetest::Mode> values[] = {
        {"Walk", scenetest::Mode::Walk}, {"Run", scenetest::Mode::Run}, {"Crawl", scenetest::Mode::Crawl}};
};

namespace scenetest {

class Soldier : public host::Behaviour {
public:
    static constexpr const char* typeName = "Soldier";
    // The strings are the keys accepted in JSON; a key missing from this list is reported as an
    // unknown field. targetSetAtAwake is left out because it is a result and not content.
    static void Reflect(host::TypeBuilder<Soldier>& t) {
        t.field("health", &Soldier::health);
        t.field("speed", &Soldier::speed);
        t.field("alert", &Soldier::alert);
        t.field("callsign", &Soldier::callsign);
        t.field("mode", &Soldier::mode);
        t.field("aim", &Soldier::aim);
        t.field("tint", &Soldier::tint);
        t.field("target", &Soldier::target);
        t.field("gun", &Soldier::gun);
        t.field("buddy", &Soldier::buddy);
        t.field("route", &Soldier::route);
        t.field("spawn", &Soldier::spawn);
        t.field("hitMask", &Soldier::hitMask);
    }
    int health = 100;
    float speed = 2;
    bool alert = false;
    std::string callsign;
    Mode mode = Mode::Walk;
    host::Vector3 aim;
    host::Color tint = host::Color::white();
    host::Ref<host::GameObject> target;
    host::Ref<host::Transform> gun;
    host::Ref<Soldier> buddy;
    std::vector<host::Ref<host::Transform>> route;
    host::Ref<host::GameObject> spawn;
    host::LayerMask hitMask;
    // Records whether the target reference was already resolved when Awake ran, which cannot be
    // told once loading is over.
    bool targetSetAtAwake = false;
    void Awake() override { targetSetAtAwake = bool(target); }
};

// A type whose content name is not a C++ identifier.
class MainWing : public host::Behaviour {
public:
    static constexpr const char* typeName = "Main wing";
    static void Reflect(host::TypeBuilder<MainWing>& t) { t.field("rpm", &MainWing::rpm); }
    float rpm = 0;
};

class ContentRoot : public ::testing::Test {
protected:
    // Parameterised tests are named "Name/case": keep the folder one level deep.
    static std::string testName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '-';
        return name;
    }
    // Runs for each test, so registering the same types again in one process has to be harmless.
    // The old root must be read before the new one is set.
    ContentRoot() {
        host::TypeRegistry::instance().add<Soldier>();
        host::TypeRegistry::instance().add<MainWing>();
        root = std::filesystem::temp_directory_path() /
               ("rotorfire-content-" + std::to_string(::getpid()) + "-" + testName());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        previous = host::contentRoot();
        host::setContentRoot(root);
    }
    // The content root is put back before its folder is deleted. The world is a member, so it is
    // destroyed only after this body, when the files are already gone.
    ~ContentRoot() override {
        host::setContentRoot(previous);
        std::filesystem::remove_all(root);
    }
    // Creates the folders in between as needed. The temporary stream closes at the end of its
    // statement, so a loader called next sees the whole text.
    void write(const std::string& relative, const std::string& text) {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    std::filesystem::path root, previous;
    host::World world;
    host::ContentDiagnostics diag;
};

} // namespace scenetest
