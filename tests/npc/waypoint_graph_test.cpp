// The waypoint graph: which waypoints of a route reach each other through free space, the order
// of the lists a soldier walks by number, and the nearest waypoint within reach.
#include <algorithm>
#include <random>
#include <vector>

#include "npc/auto_way_point.h"
#include "npc_fixture.h"

namespace {

using game::AutoWayPoint;
using host::Ref;
using host::Vector3;

class WaypointGraphTest : public npctest::NpcTest {
protected:
    AutoWayPoint& waypoint(Vector3 at, int group, int number) {
        auto& w = makeAt("Waypoint " + std::to_string(number), at).AddComponent<AutoWayPoint>();
        w.waypointGroup = group;
        w.waypointNumber = number;
        return w;
    }
    static bool lists(const AutoWayPoint& from, const AutoWayPoint& to) {
        return std::any_of(from.connected.begin(), from.connected.end(),
                           [&](const Ref<AutoWayPoint>& w) { return w.get() == &to; });
    }
    static std::vector<int> numbers(const AutoWayPoint& w) {
        std::vector<int> out;
        for (const auto& c : w.connected)
            out.push_back(c ? c->waypointNumber : -1);
        return out;
    }
};

TEST_F(WaypointGraphTest, OnlyWallsOnLayersOneAndThreeSeparateTwoWaypoints) {
    struct Case {
        int wallLayer;
        bool connected;
    };
    for (const Case c : {Case{1, false}, Case{3, false}, Case{0, true}, Case{2, true}, Case{9, true}}) {
        SCOPED_TRACE("wall on layer " + std::to_string(c.wallLayer));
        host::World scene; // each case its own scene
        auto& a = waypoint({0, 1, 0}, 0, 1);
        auto& b = waypoint({10, 1, 0}, 0, 2);
        wall({5, 1, 0}, {0.4f, 4, 4}, c.wallLayer);
        scene.frame(npctest::frame60);
        EXPECT_EQ(lists(a, b), c.connected);
        EXPECT_EQ(lists(b, a), c.connected);
        EXPECT_TRUE(lists(a, a)); // both spots are free whatever the wall
        EXPECT_TRUE(lists(b, b));
    }
}

TEST_F(WaypointGraphTest, ACapsuleGrazingAWallIsBlockedButOnePassingClearIsNot) {
    struct Case {
        float wallEdgeGap; // from the straight line between the waypoints to the wall's near face
        bool connected;
    };
    for (const Case c : {Case{0.2f, false}, Case{0.35f, true}}) {
        SCOPED_TRACE("gap " + std::to_string(c.wallEdgeGap));
        host::World scene;
        auto& a = waypoint({0, 1, 0}, 0, 1);
        auto& b = waypoint({10, 1, 0}, 0, 2);
        wall({5, 1, c.wallEdgeGap + 0.5f}, {2, 4, 1}, 1); // near face at z = gap
        scene.frame(npctest::frame60);
        EXPECT_EQ(lists(a, b), c.connected);
    }
}

// The capsule from a waypoint always holds the waypoint's own spot, so a waypoint standing in a
// blocker reaches nothing, itself included, and nothing reaches it; its route is unharmed.
TEST_F(WaypointGraphTest, AWaypointInsideABlockerListsNeitherItselfNorOthers) {
    auto& free1 = waypoint({0, 1, 0}, 0, 1);
    auto& free2 = waypoint({0, 1, 8}, 0, 2);
    auto& buried = waypoint({8, 1, 0}, 0, 3);
    wall({8, 1, 0}, {2, 2, 2}, 3);
    frame();
    EXPECT_TRUE(buried.connected.empty());
    EXPECT_FALSE(lists(free1, buried));
    EXPECT_FALSE(lists(free2, buried));
    EXPECT_EQ(numbers(free1), (std::vector<int>{2, 1}));
    EXPECT_EQ(numbers(free2), (std::vector<int>{2, 1}));
}

TEST_F(WaypointGraphTest, WaypointsOfDifferentGroupsAreNeverConnectedEvenInPlainView) {
    auto& a1 = waypoint({0, 1, 0}, 1, 1);
    auto& b1 = waypoint({2, 1, 0}, 2, 1);
    auto& a2 = waypoint({4, 1, 0}, 1, 2);
    frame();
    EXPECT_EQ(numbers(a1), (std::vector<int>{2, 1}));
    EXPECT_EQ(numbers(a2), (std::vector<int>{2, 1}));
    EXPECT_EQ(numbers(b1), (std::vector<int>{1}));
    EXPECT_FALSE(lists(a1, b1));
    EXPECT_FALSE(lists(b1, a2));
}

// Every list runs from the last waypoint made to the first, and the shared list holds them all in
// the order they were made: a soldier scanning a list from its end meets them in that order.
TEST_F(WaypointGraphTest, AllWaypointsLoadedTogetherSeeTheWholeRouteInReverseOrderOfCreation) {
    std::vector<AutoWayPoint*> route;
    const int order[] = {3, 1, 4, 2};
    for (int i = 0; i < 4; ++i)
        route.push_back(&waypoint({float(i) * 3, 1, 0}, 0, order[i]));
    frame();
    ASSERT_EQ(AutoWayPoint::waypointsObj.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(AutoWayPoint::waypointsObj[size_t(i)].get(), route[size_t(i)]);
    for (auto* w : route)
        EXPECT_EQ(numbers(*w), (std::vector<int>{2, 4, 1, 3}));
    // The route convention: the waypoint whose number equals its list's size is the last one.
    for (auto* w : route)
        EXPECT_EQ(w->waypointNumber == int(w->connected.size()), w->waypointNumber == 4);
}

TEST_F(WaypointGraphTest, TheGraphStaysAsLoadedUntilRebuiltOnDemand) {
    auto& a = waypoint({0, 1, 0}, 0, 1);
    auto& b = waypoint({10, 1, 0}, 0, 2);
    frame();
    ASSERT_TRUE(lists(a, b));
    wall({5, 1, 0}, {0.4f, 4, 4}, 1);
    run(0.1);
    EXPECT_TRUE(lists(a, b)) << "connections are a load-time picture";
    b.UpdateWaypoints();
    EXPECT_FALSE(lists(a, b));
    EXPECT_FALSE(lists(b, a));
    EXPECT_TRUE(lists(a, a));
}

TEST_F(WaypointGraphTest, AWaypointSpawnedLaterJoinsTheGraphWhenItStarts) {
    auto& a = waypoint({0, 1, 0}, 0, 1);
    frame();
    auto& b = waypoint({5, 1, 0}, 0, 2);
    frame();
    frame();
    EXPECT_EQ(numbers(a), (std::vector<int>{2, 1}));
    EXPECT_EQ(numbers(b), (std::vector<int>{2, 1}));
    EXPECT_EQ(AutoWayPoint::waypointsObj.size(), 2u);
}

// The one rebuild at load tests each pair once; it must give every waypoint the very list (order
// included) that the waypoint would work out on its own against the shared list.
TEST_F(WaypointGraphTest, TheRebuildAtLoadGivesTheListsEachWaypointWouldWorkOutAlone) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-20, 20), length(1, 8), turn(0, 180);
    for (int i = 0; i < 25; ++i) {
        host::GameObject& w =
            wall({across(rng), 1, across(rng)}, {length(rng), 3, 0.3f}, i % 3 == 0 ? 0 : 1 + 2 * (i % 2));
        w.transform().setRotation(host::Quaternion::Euler(0, turn(rng), 0));
    }
    std::vector<AutoWayPoint*> all;
    for (int i = 0; i < 30; ++i)
        all.push_back(&waypoint({across(rng), 1, across(rng)}, i % 3, i / 3 + 1));
    frame();
    std::vector<std::vector<AutoWayPoint*>> atLoad;
    size_t links = 0, blocked = 0;
    for (auto* w : all) {
        atLoad.emplace_back();
        for (const auto& c : w->connected)
            atLoad.back().push_back(c.get());
        links += w->connected.size();
        blocked += 10 - w->connected.size();
    }
    ASSERT_GT(links, 30u) << "the yard leaves some routes open";
    ASSERT_GT(blocked, 30u) << "and closes others";
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->RecalculateConnectedWaypoints();
        std::vector<AutoWayPoint*> alone;
        for (const auto& c : all[i]->connected)
            alone.push_back(c.get());
        EXPECT_EQ(alone, atLoad[i]) << "waypoint " << i;
    }
}

TEST_F(WaypointGraphTest, FindClosestAnswersOnlyWithinSeventyFiveAndInTheAskedGroup) {
    struct Case {
        const char* what;
        float distance;
        int askedGroup;
        bool found;
    };
    const Case cases[] = {
        {"well inside", 10, 4, true}, {"just inside", 74.9f, 4, true},     {"at the limit", 75, 4, false},
        {"beyond", 80, 4, false},     {"other group asked", 10, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::World scene;
        auto& from = waypoint({0, 1, 0}, 4, 1);
        auto& far = waypoint({200, 1, 0}, 4, 2);
        scene.frame(npctest::frame60);
        ASSERT_TRUE(lists(from, far));
        auto found = from.FindClosest({200 - c.distance, 1, 0}, c.askedGroup);
        EXPECT_EQ(bool(found), c.found);
        if (c.found) {
            EXPECT_EQ(found.get(), &far);
        }
    }
}

TEST_F(WaypointGraphTest, FindClosestPicksTheNearestAndSkipsADestroyedWaypoint) {
    auto& a = waypoint({0, 1, 0}, 0, 1);
    auto& b = waypoint({10, 1, 0}, 0, 2);
    auto& c = waypoint({20, 1, 0}, 0, 3);
    frame();
    EXPECT_EQ(a.FindClosest({12, 1, 0}, 0).get(), &b);
    EXPECT_EQ(a.FindClosest({19, 1, 0}, 0).get(), &c);
    host::Destroy(&b.gameObject());
    frame();
    EXPECT_EQ(a.FindClosest({12, 1, 0}, 0).get(), &c);
}

} // namespace
