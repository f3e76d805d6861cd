/*
 * Moves a craft along named routes and compares its position after a set time with speed times
 * time measured along the legs. A WaypointPath takes its route from its child markers in order, a
 * WaypointMover looks the path up by name, and at the end of a one-way route it sends a message to
 * its own object, where EndListener counts it. The last test builds the same pieces from scene
 * JSON instead of code.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/kits/waypoints/waypoint_mover.h"
#include "host/kits/waypoints/waypoint_path.h"
#include "host/kits/waypoints/waypoints_install.h"
#include "host/scene/content_file.h"
#include "host/scene/scene_loader.h"

namespace {

using host::GameObject;
using host::Vector3;
using host::WaypointMover;
using host::WaypointPath;

// Counts the end-of-route message a mover sends to its own object.
class EndListener : public host::Behaviour {
public:
    static constexpr const char* typeName = "EndListener";
    // The mover names its end message as text, so the method has to be registered under the string
    // that makeMover sets.
    static void Reflect(host::TypeBuilder<EndListener>& t) { t.method("RouteDone", &EndListener::RouteDone); }
    int done = 0;
    void RouteDone() { ++done; }
};

constexpr float kStep = 1.0f / 60;

// An L-shaped route of 20 m: (0,0,0) -> (10,0,0) -> (10,0,10), and a craft at its start.
class Waypoints : public ::testing::Test {
protected:
    Waypoints() {
        host::registerWaypointTypes();
        host::TypeRegistry::instance().add<EndListener>();
    }

    WaypointPath& makePath(const std::string& name, const std::vector<Vector3>& points) {
        GameObject& go = GameObject::Create(name + " route");
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject& marker = GameObject::Create("m" + std::to_string(i));
            // Child order is route order, so the markers are attached in the order of the points.
            marker.transform().SetParent(&go.transform());
            marker.transform().setPosition(points[i]);
        }
        auto& path = go.AddComponent<WaypointPath>();
        path.pathName = name;
        return path;
    }

    WaypointMover& makeMover(const std::string& pathName, float speed) {
        // The mover goes on the craft because the listener sits there and the end message goes to
        // the mover's own object.
        auto& m = craft.AddComponent<WaypointMover>();
        m.pathName = pathName;
        m.speed = speed;
        m.turnSpeed = 0;
        m.endMessage = "RouteDone";
        return m;
    }

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when
        // the division lands just under a whole number.
        for (int i = 0; i < int(seconds / kStep + 0.5f); ++i)
            world.frame(kStep);
    }

    static void expectNear(Vector3 a, Vector3 b, float tol = 0.05f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }

    // The world must be declared first, since the route and the craft below are created while the
    // members are being built.
    host::World world;
    WaypointPath& route = makePath("route", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    GameObject& craft = GameObject::Create("craft");
    EndListener& listener = craft.AddComponent<EndListener>();
};

TEST_F(Waypoints, RegistryFindsPathsByNameAndForgetsDestroyedOnes) {
    auto& registry = host::WaypointRegistry::of(world);
    EXPECT_EQ(registry.find("route"), &route);
    EXPECT_EQ(registry.find("nowhere"), nullptr);
    EXPECT_FLOAT_EQ(route.length(), 20);
    host::Destroy(&route.gameObject());
    // The registry is asked after a frame, which lets the destruction take effect.
    world.frame(kStep);
    EXPECT_EQ(registry.find("route"), nullptr);
}

TEST_F(Waypoints, MoverKeepsItsSpeedAcrossCornersAndFacesWhereItGoes) {
    makeMover("route", 5);
    run(1);
    // A frame covers about 0.083 m at this speed, so the tolerance allows for less than two
    // frames.
    expectNear(craft.transform().position(), {5, 0, 0}, 0.15f);
    expectNear(craft.transform().forward(), {1, 0, 0});
    run(2.5f); // 17.5 m travelled: round the corner, 7.5 m up the second leg
    expectNear(craft.transform().position(), {10, 0, 7.5f}, 0.15f);
    expectNear(craft.transform().forward(), {0, 0, 1});
    EXPECT_TRUE(craft.GetComponent<WaypointMover>()->moving());
}

struct EndCase {
    const char* label;
    bool loop;
    // One way, the craft stops at the end after 20 m. Looping, the other 5 m run along the
    // diagonal and take 5 / √2, about 3.54, off both x and z, which leaves 6.4645.
    Vector3 after5s; // 25 m of travel at 5 m/s
    bool moving;
    int endMessages;
};

class WaypointEnds : public Waypoints, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WaypointEnds, OneWayStopsOnTheLastMarkerOnceLoopRunsOn) {
    const EndCase& c = GetParam();
    auto& mover = makeMover("route", 5);
    mover.loop = c.loop;
    run(5);
    expectNear(craft.transform().position(), c.after5s, 0.2f);
    EXPECT_EQ(mover.moving(), c.moving);
    EXPECT_EQ(mover.reachedEnd(), !c.moving);
    // The extra time shows that a stopped mover does not repeat its message. The looping one
    // reaches 35 m, just past the 34.14 m of a full round, and must still have sent none.
    run(2);
    EXPECT_EQ(listener.done, c.endMessages);
}

// Looping from the last marker heads straight back to the first: 5 m along the diagonal.
INSTANTIATE_TEST_SUITE_P(Ends, WaypointEnds,
                         ::testing::Values(EndCase{"once", false, {10, 0, 10}, false, 1},
                                           EndCase{"loop", true, {6.4645f, 0, 6.4645f}, true, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Waypoints, SetPathSwitchesRoutesAndAnUnknownNameStopsTheMover) {
    makePath("heli2", {{0, 50, 0}, {0, 50, 100}});
    auto& mover = makeMover("route", 10);
    run(0.5f);
    // After half a second at 10 m/s the craft is at (5, 0, 0), in the middle of a leg.
    mover.SetPath("heli2");
    run(1);
    // From (5,0,0) straight to (0,50,0): 10 m of the 50.25 m leg.
    const Vector3 p = craft.transform().position();
    // A fifth of the way along the new leg is about (4, 9.95, 0).
    EXPECT_GT(p.y, 9);
    EXPECT_LT(p.x, 5);
    mover.SetPath("nowhere");
    // Read right after the call, so any drift after the unknown name would show.
    const Vector3 held = craft.transform().position();
    run(1);
    expectNear(craft.transform().position(), held, 1e-4f);
    EXPECT_FALSE(mover.moving());
}

TEST_F(Waypoints, SnapToStartAndLevelFacingForAClimbingCraft) {
    makePath("climb", {{0, 0, 0}, {0, 30, 40}});
    auto& mover = makeMover("climb", 10);
    mover.snapToStart = true;
    // Far off the route on purpose: without the snap the craft would still be on its way to the
    // first marker.
    craft.transform().setPosition({100, 100, 100});
    run(1);
    // The leg is 50 m long (30 up, 40 ahead), so 10 m of it make 6 up and 8 ahead.
    expectNear(craft.transform().position(), {0, 6, 8}, 0.2f);
    expectNear(craft.transform().forward(), {0, 0, 1}); // no pitch while climbing
}

TEST_F(Waypoints, ScenesDeclarePathsAndMoversInContent) {
    host::ContentDiagnostics diag;
    const auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Route", "components": [{"type": "WaypointPath", "pathName": "gunship"}],
       "children": [{"name": "a", "position": [0, 20, 0]}, {"name": "b", "position": [0, 20, 60]}]},
      {"name": "Gunship", "position": [0, 20, 0],
       "components": [{"type": "WaypointMover", "pathName": "gunship", "speed": 12, "turnSpeed": 0}]}
    ]})");
    ASSERT_TRUE(host::loadSceneJson(world, scene, "waypoints-test", diag));
    // The first error is read only when there is one, as the message is built from a list that may
    // be empty.
    EXPECT_TRUE(diag.ok()) << (diag.errors().empty() ? "" : diag.errors()[0].describe());
    run(1);
    host::Ref<GameObject> ship = GameObject::Find("Gunship");
    ASSERT_TRUE(ship);
    // One second at 12 m/s from the first marker; a frame is 0.2 m here, hence the wider
    // tolerance.
    expectNear(ship->transform().position(), {0, 20, 12}, 0.25f);
}

} // namespace
