// The playground's yard as content: it loads without a fault, its compound wall splits the
// waypoint route where it should, the patrolling soldier opens the gate on its way through, the
// crate rides the moving platform, and the soldiers of the watch post walk their route, turn on
// the player in sight and wound them while the sentry holds its post.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/kits/fps/npc_attack.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "npc/ai.h"
#include "npc/auto_way_point.h"
#include "sandbox/range_player.h"
#include "sandbox/register_types.h"
#include "tests/support/behaviour_fixture.h"

namespace {

using namespace host;
using game::AI;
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
    AI& soldier(const std::string& name) {
        auto* ai = find(name + " (watch post)").GetComponent<AI>().get();
        if (!ai) throw std::runtime_error(name + " has no AI");
        return *ai;
    }
    Transform& player() { return find("Player").transform(); }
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

TEST_F(YardScene, UnseenTheRiflemenWalkTheirRoute) {
    player().setPosition({-2, 1, -90}); // far down the valley
    AI& rifleman = soldier("Rifleman 1");
    std::vector<int> route;
    for (int i = 0; i < 60 * 24; ++i) {
        world_.frame(1.0 / 60);
        const int n = rifleman.curWayPoint ? rifleman.curWayPoint->waypointNumber : 0;
        if (route.empty() || route.back() != n) route.push_back(n);
    }
    EXPECT_EQ(rifleman.mode(), AI::Mode::Patrolling);
    // Every waypoint of the square sees the other three, so the route runs 1 to 4 and back.
    ASSERT_GE(route.size(), 5u);
    EXPECT_EQ(std::vector<int>(route.begin(), route.begin() + 5), (std::vector<int>{1, 2, 3, 4, 3}));
    EXPECT_EQ(soldier("Sentry").mode(), AI::Mode::Watching);
}

TEST_F(YardScene, InSightTheyTurnOnThePlayerAndWoundThem) {
    AI& sentry = soldier("Sentry");
    const Vector3 post = sentry.transform().position();
    run(8);
    int attacking = 0, shots = 0;
    for (const char* name : {"Rifleman 1", "Rifleman 2", "Sentry"}) {
        attacking += soldier(name).mode() == AI::Mode::Attacking;
        shots += soldier(name).gameObject().GetComponent<NPCAttack>()->shots;
    }
    EXPECT_GE(attacking, 2);
    EXPECT_GT(shots, 2);
    auto* hp = GameObject::Find("Player")->GetComponent<sandbox::RangePlayer>().get();
    ASSERT_NE(hp, nullptr);
    EXPECT_LT(hp->hitPoints, 100);
    const Vector3 moved = sentry.transform().position() - post;
    EXPECT_LT(Vector3(moved.x, 0, moved.z).magnitude(), 0.3f) << "the sentry keeps to its post";
}

} // namespace
