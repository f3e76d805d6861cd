// The playground yard's soldiers on the real content: the riflemen walk their route while the
// player is out of sight, the ones in sight turn on the player and wound them through the kit's
// rifle, and the sentry holds its post behind the sandbags.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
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

class YardWatchPost : public testing::Test {
protected:
    void SetUp() override {
        registerHostTypes();
        sandbox::registerTypes(TypeRegistry::instance());
        game::registerTypes(TypeRegistry::instance());
        TypeRegistry::instance().resetStatics();
        ASSERT_TRUE(Project::load(diag_));
        world_.sceneIndex = 3;
        ASSERT_TRUE(loadSceneFile(world_, sceneFilePath("sandbox/yard"), diag_));
        ASSERT_TRUE(diag_.ok());
    }
    AI& soldier(const std::string& name) {
        auto go = GameObject::Find(name + " (watch post)");
        if (!go || !go->GetComponent<AI>()) throw std::runtime_error("no soldier named " + name);
        return *go->GetComponent<AI>();
    }
    Transform& player() { return GameObject::Find("Player")->transform(); }
    void run(double seconds) { world_.frames(int(seconds * 60 + 0.5), 1.0 / 60); }

    testsupport::CapturedRun captured_;
    World world_;
    ContentDiagnostics diag_;
};

TEST_F(YardWatchPost, UnseenTheRiflemenWalkTheirRoute) {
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

TEST_F(YardWatchPost, InSightTheyTurnOnThePlayerAndWoundThem) {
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
