// The playground's yard as content: it loads without a fault, its compound wall splits the
// waypoint route where it should, the patrolling soldier opens the gate on its way through, and
// the crate rides the moving platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "npc/auto_way_point.h"
#include "sandbox/register_types.h"
#include "tests/support/behaviour_fixture.h"

namespace {

using namespace host;
using game::AutoWayPoint;

class YardScene : public testing::Test {
protected:
    void SetUp() override {
        registerHostTypes();
        sandbox::registerTypes(TypeRegistry::instance());
        game::registerTypes(TypeRegistry::instance());
        TypeRegistry::instance().resetStatics();
        ASSERT_TRUE(Project::load(diag_));
        world_.sceneIndex = 3; // the yard's place in the playground's list, where the gate works
        ASSERT_TRUE(loadSceneFile(world_, sceneFilePath("sandbox/yard"), diag_));
    }
    GameObject& find(const std::string& name) {
        auto go = GameObject::Find(name);
        if (!go) throw std::runtime_error("no object named " + name);
        return *go;
    }
    AutoWayPoint& waypoint(int number) {
        return *find("Waypoint " + std::to_string(number)).GetComponent<AutoWayPoint>();
    }
    std::vector<int> reach(int number) {
        std::vector<int> out;
        for (const auto& w : waypoint(number).connected)
            out.push_back(w->waypointNumber);
        std::sort(out.begin(), out.end());
        return out;
    }
    int doorOpenings() const {
        int n = 0;
        for (const auto& e : trace::capturedOf("log"))
            n += e.value("text", "") == "door Opened";
        return n;
    }
    void run(double seconds) { world_.frames(int(std::lround(seconds * 60)), 1.0 / 60); }

    testsupport::CapturedRun captured_;
    World world_;
    ContentDiagnostics diag_;
};

TEST_F(YardScene, TheWallSplitsTheRouteExceptThroughTheGateway) {
    EXPECT_TRUE(diag_.ok());
    run(0.1);
    const auto route = std::count_if(AutoWayPoint::waypointsObj.begin(), AutoWayPoint::waypointsObj.end(),
                                     [](const auto& w) { return w && w->waypointGroup == 1; });
    ASSERT_EQ(route, 5);
    auto lists = [&](int from, int to) {
        auto r = reach(from);
        return std::find(r.begin(), r.end(), to) != r.end();
    };
    // 1 and 2 stand outside the wall, 3, 4 and 5 inside it; the gateway is open to the line of
    // sight from 1 and 2 to 3 only.
    EXPECT_TRUE(lists(1, 2));
    EXPECT_TRUE(lists(1, 3));
    EXPECT_TRUE(lists(2, 3));
    EXPECT_FALSE(lists(1, 5));
    EXPECT_FALSE(lists(2, 4));
    EXPECT_EQ(reach(4), (std::vector<int>{3, 4, 5}));
}

TEST_F(YardScene, TheSoldierOpensTheGateOnceAndTheCrateRidesTheLift) {
    Transform& cargo = find("Cargo").transform();
    Transform& lift = find("Lift").transform();
    const Vector3 cargoStart = cargo.position();
    run(12);
    EXPECT_EQ(doorOpenings(), 1);
    EXPECT_EQ(cargo.parent(), &lift);
    const Vector3 moved = cargo.position() - cargoStart;
    EXPECT_GT(std::fabs(moved.z), 1.0f) << "carried along the lift's path";
    // It boards in the lift's first steps, so it sits within a few frames' travel of its start.
    EXPECT_NEAR(cargo.position().z - lift.position().z, cargoStart.z - (-7.0f), 0.1f);
}

} // namespace
