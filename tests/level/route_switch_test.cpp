// The insertion helicopter at the marker tagged "s7": it turns onto the route "heli2", the camera
// is told to go, and the soldier riding along is swapped for the jumper.
#include <memory>

#include "host/anim/animator.h"
#include "host/kits/waypoints/waypoint_mover.h"
#include "host/kits/waypoints/waypoint_path.h"
#include "level/chang_waypoint_heli.h"
#include "level_fixture.h"

namespace {

using game::ChangWaypointHeli;
using host::Vector3;

// Builds a helicopter with two routes, a sensor carrying the switcher, a camera and two riders,
// then sends one tagged walker into the sensor per row. The rider starts as a child of the sensor,
// which is itself a child of the helicopter, so the switch can be seen in the hierarchy as well as
// in the active flags.
class RouteSwitch : public leveltest::LevelTest {
protected:
    void build() {
        path("heli1", {{0, 20, 0}, {100, 20, 0}});
        path("heli2", {{0, 20, 50}, {0, 20, 150}});
        heli = &makeAt("Heli", {0, 1, 0});
        mover = &heli->AddComponent<host::WaypointMover>();
        mover->pathName = "heli1";
        // Left idle, the mover reports moving() false until something sends it off, which is how
        // the test tells a switch from the starting state.
        mover->playOnStart = false;
        mover->speed = 0; // taking a route, it stays put so the rider's place can be compared
        // The sensor sits forward of the helicopter's centre, so the rider changes place under it.
        host::GameObject& sensor = volume("Route sensor", {0, 1, 1.5f}, {4, 2, 4});
        sensor.transform().SetParent(&heli->transform());
        switcher = &sensor.AddComponent<ChangWaypointHeli>();

        camera = &makeAt("Camera rig", {});
        auto controller = std::make_shared<host::AnimatorController>();
        // The parameter has to be declared on the controller for the "go" flag to be set and read
        // back.
        controller->addParameter("go", host::AnimatorParameterType::Bool);
        controller->addState("Hold", testsupport::clip("hold"));
        cameraAnimator = &camera->AddComponent<host::Animator>();
        cameraAnimator->controller = controller;

        rider = &makeAt("Rider", {1, 2, 0.5f});
        rider->transform().SetParent(&sensor.transform());
        auto riderController = std::make_shared<host::AnimatorController>();
        riderController->addState("Sit", testsupport::clip("sit"));
        riderAnimator = &rider->AddComponent<host::Animator>();
        riderAnimator->controller = riderController;
        jumper = &makeAt("Jumper", {1, 2, 0.5f});
        // The jumper shares the rider's position but starts hidden, so that exactly one of the two
        // is active before and after the swap.
        jumper->SetActive(false);

        switcher->camAnim = camera;
        switcher->sold = rider;
        switcher->sold2 = jumper;
        frame();
    }
    // Makes a route whose markers are children of the path object, added in the order given.
    void path(const std::string& name, std::initializer_list<Vector3> points) {
        host::GameObject& p = makeAt("Path " + name, {});
        p.AddComponent<host::WaypointPath>().pathName = name;
        for (Vector3 at : points)
            makeAt("Marker", at).transform().SetParent(&p.transform());
    }

    host::GameObject *heli = nullptr, *camera = nullptr, *rider = nullptr, *jumper = nullptr;
    host::WaypointMover* mover = nullptr;
    host::Animator *cameraAnimator = nullptr, *riderAnimator = nullptr;
    ChangWaypointHeli* switcher = nullptr;
};

TEST_F(RouteSwitch, OnlyTheMarkerTaggedS7SwitchesTheRouteAndTheRiders) {
    struct Case {
        const char* tag;
        bool switches;
    };
    const Case cases[] = {{"s7", true}, {"S7", false}, {"Player", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        host::World scene;
        build();
        // Taken after build() and before the walker enters, as the baseline for the position check
        // at the end.
        const Vector3 riderAt = rider->transform().position();
        // This is the sensor's centre; the walker starts 10 m to the side, outside the sensor's 2
        // m half width.
        walkIn(c.tag, {0, 1, 1.5f});
        // Asserted because the next line dereferences the path, and rows that do not switch still
        // need "heli1" there.
        ASSERT_NE(mover->path(), nullptr) << "the mover took no path at all";
        EXPECT_EQ(mover->path()->registeredName(), c.switches ? "heli2" : "heli1");
        // With speed 0 this reads the mover's state, not any distance covered.
        EXPECT_EQ(mover->moving(), c.switches);
        EXPECT_EQ(cameraAnimator->GetBool("go"), c.switches);
        EXPECT_NE(riderAnimator->enabled(), c.switches);
        EXPECT_NE(rider->activeSelf(), c.switches);
        EXPECT_EQ(jumper->activeSelf(), c.switches);
        EXPECT_EQ(rider->transform().parent(), c.switches ? &heli->transform() : &switcher->transform());
        // Catches a change of parent that keeps the local offset. The rider sits at (1, 1, -1)
        // from the sensor; the same offset from the helicopter at (0, 1, 0) would put it at (1, 2,
        // -1) instead of (1, 2, 0.5), 1.5 m off.
        EXPECT_NEAR((rider->transform().position() - riderAt).magnitude(), 0, 1e-4f);
    }
}

} // namespace
