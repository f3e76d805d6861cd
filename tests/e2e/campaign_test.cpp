// The sniper campaign from its real content, run as the game runs (host::runGame), headless,
// with a temporary data directory: what the trace shows and what the settings file keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/type_registry.h"
#include "host/scene/content_file.h"
#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

// Each test fills in the options of a named run, lets host::runGame play it to its end and then
// judges it from outside, by its trace and its stored settings. No test steps frames itself.
class Campaign : public testsupport::GameRunTest {
protected:
    Campaign() : GameRunTest("e2e_", 7) {}

    // A skip in SetUp keeps the test body from running at all.
    void SetUp() override {
        if (!fs::exists(host::contentRoot() / "games" / "sniper.json"))
            GTEST_SKIP() << "no sniper campaign content";
    }
    // Winning and losing need the route that carries the helicopter to its end point.
    bool routeMoves() const { return host::TypeRegistry::instance().find("WaypointMover") != nullptr; }

    // Hides the base's method of the same name, hence the qualified call; the name keeps the runs
    // of one test apart.
    host::AppOptions options(const std::string& name) const { return GameRunTest::options("sniper", name); }

    // Scene indices in the order of loading. An event without an index counts as -1, so it shows
    // up in the comparison instead of vanishing.
    static std::vector<int> scenesOf(const host::AppOptions& o) {
        std::vector<int> out;
        for (const auto& e : traceOf(o, "scene_load"))
            out.push_back(e.value("index", -1));
        return out;
    }
    // The whole label has to match, including trailing spaces.
    static bool labelSeen(const host::AppOptions& o, const std::string& text) {
        for (const auto& e : traceOf(o, "gui"))
            for (const auto& l : e.value("labels", std::vector<std::string>{}))
                if (l == text) return true;
        return false;
    }
    // Missions count from 1 to 4; any other number would read outside the tables. Mission 3, for
    // example, gives scene "4", levelno 2 and levelno_4 5, while the other three settings are the
    // same for every mission.
    static void startAtMission(host::AppOptions& o, int mission) {
        static constexpr int levelno[] = {1, 2, 2, 2}, kind[] = {4, 4, 5, 6};
        o.scene = std::to_string(mission + 1);
        o.settings = {{"levelno", std::to_string(levelno[mission - 1])},
                      {"levelno_4", std::to_string(kind[mission - 1])},
                      {"levelno_2", "2"},
                      {"levelno_3", "3"},
                      {"levelno_5", "5"}};
    }
};

TEST_F(Campaign, BotGoesFromTheSplashThroughTheMenuAndWinsMissionOne) {
    if (!routeMoves()) GTEST_SKIP() << "the waypoint mover is not registered: the route stands still";
    auto o = options("win");
    o.bot = "sniper:1";
    // 54000 frames, which is 900 s at 60 a second.
    o.frames = 60 * 900;
    ASSERT_EQ(host::runGame(o), 0);
    // Scenes 0 and 1 are the splash and the menu, 2 is mission one. The 3 at the end is mission
    // two, so the bot also went on from the win.
    EXPECT_EQ(scenesOf(o), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(storedInt(o, "levelno_2"), 2);
}

TEST_F(Campaign, BotReachesMissionOneFromAnEmptyStore) {
    auto o = options("reach");
    o.bot = "sniper";
    o.seconds = 15; // the mission starts after about 10 s of splash and menu
    ASSERT_EQ(host::runGame(o), 0);
    // The list stops at 2: the run ends while mission one is still being played.
    EXPECT_EQ(scenesOf(o), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(labelSeen(o, "Marines : 1/20")) << "the bot has not brought anybody down in 5 s";
    EXPECT_EQ(storedInt(o, "levelno"), 1);
}

TEST_F(Campaign, IdlePlayerLosesMissionOneAndSeesTheEnemiesLeft) {
    if (!routeMoves()) GTEST_SKIP() << "the waypoint mover is not registered: the route stands still";
    auto o = options("idle");
    startAtMission(o, 1);
    o.frames = 60 * 80; // the failure dialog comes at about 72 s of game time
    ASSERT_EQ(host::runGame(o), 0);
    EXPECT_TRUE(labelSeen(o, "20 Enemies are left "));
}

TEST_F(Campaign, SecondsEndTheRunAlsoAfterTheFailureDialogHasStoppedGameTime) {
    if (!routeMoves()) GTEST_SKIP() << "the waypoint mover is not registered: the route stands still";
    auto o = options("frozen");
    startAtMission(o, 1);
    // The limit has to count on while game time stands still, or this run would not end.
    o.seconds = 90; // the idle player's dialog stops game time at about 72 s
    ASSERT_EQ(host::runGame(o), 0);
    EXPECT_TRUE(labelSeen(o, "20 Enemies are left "));
    auto quits = traceOf(o, "quit");
    ASSERT_EQ(quits.size(), 1u);
    // The quit event carries game time, which froze at about 72 s. A value near 90 would mean that
    // the dialog had not stopped it.
    EXPECT_LT(quits[0]["time"].get<double>(), 85.0);
}

TEST_F(Campaign, BotBringsDownTheEnemyHelicopterOfMissionThree) {
    if (!routeMoves()) GTEST_SKIP() << "the waypoint mover is not registered: the route stands still";
    auto o = options("heli");
    // Starts directly in the third mission, so the test does not depend on winning the first two.
    startAtMission(o, 3);
    o.bot = "sniper:1";
    o.frames = 60 * 900;
    ASSERT_EQ(host::runGame(o), 0);
    EXPECT_TRUE(labelSeen(o, "Helicopter : 1/1"));
}

TEST_F(Campaign, RecordedBotInputReplaysToTheSameTrace) {
    auto played = options("played");
    played.bot = "sniper";
    played.frames = 60 * 25;
    const auto replayed = recordAndReplay(played, "replayed");
    // A fatal assertion inside a helper leaves just the helper, so the test has to stop here
    // itself.
    if (HasFailure()) return;
    const auto a = traceOf(played, "gui"), b = traceOf(replayed, "gui");
    // Two empty traces would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(scenesOf(played), scenesOf(replayed));
}

} // namespace
