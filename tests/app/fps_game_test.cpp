// The first-person games from their real content, run as the game runs (host::runGame),
// headless, with a temporary data directory: the scenes the trace shows loading and what the
// settings file keeps afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/core/type_registry.h"
#include "host/scene/content_file.h"
#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

class FpsGame : public testsupport::GameRunTest {
protected:
    FpsGame() : GameRunTest("fps_e2e_", 11) {}

    void SetUp() override {
        if (!fs::exists(host::contentRoot() / "games" / "fps.json"))
            GTEST_SKIP() << "no first-person content";
    }
    // Winning needs the player's frame logic: its completion dialog and the stored progress.
    static bool playerPlays() {
        const auto* type = host::TypeRegistry::instance().find("FPSPlayer");
        return type && type->method("Next") && type->method("paused");
    }

    static std::vector<std::string> scenesOf(const host::AppOptions& o) {
        std::vector<std::string> out;
        for (const auto& e : traceOf(o, "scene_load"))
            out.push_back(e.value("name", std::string()));
        return out;
    }
    static int faultsOf(const host::AppOptions& o) {
        int faults = 0;
        for (const auto& e : traceOf(o, "scene_load"))
            faults += e.value("faults", 0);
        return faults;
    }
    // The bot's lines for the levels it ended, as it logged them.
    static std::vector<std::string> botLines(const host::AppOptions& o) {
        std::vector<std::string> out;
        for (const auto& e : traceOf(o, "log")) {
            const std::string text = e.value("text", std::string());
            if (text.rfind("bot: level ", 0) == 0) out.push_back(text);
        }
        return out;
    }
    // How many times a picture came onto the screen (gui events are written on every change).
    static int timesShown(const host::AppOptions& o, const std::string& texture) {
        int shown = 0;
        bool before = false;
        for (const auto& e : traceOf(o, "gui")) {
            const auto textures = e.value("textures", std::vector<std::string>{});
            const bool now = std::find(textures.begin(), textures.end(), texture) != textures.end();
            if (now && !before) ++shown;
            before = now;
        }
        return shown;
    }
};

// The bot finds its way from each game's first menu into the first level of its panel.
struct ChainCase {
    const char* name;
    const char* game;
    std::vector<std::string> scenes; // loaded, in order
};
class FpsChain : public FpsGame, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(FpsChain, BotOpensTheFirstLevelThroughTheMenus) {
    auto o = options(GetParam().game, "chain");
    o.bot = "fps";
    o.frames = 60 * 9;
    ASSERT_EQ(host::runGame(o), 0);
    auto scenes = scenesOf(o);
    ASSERT_GE(scenes.size(), GetParam().scenes.size());
    scenes.resize(GetParam().scenes.size());
    EXPECT_EQ(scenes, GetParam().scenes);
    EXPECT_EQ(faultsOf(o), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, FpsChain,
    ::testing::Values(ChainCase{"fps", "fps", {"fps_menu", "insertion"}},
                      ChainCase{"fps_alt", "fps_alt", {"fps_events", "fps_levels", "outpost"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FpsGame, BotWinsTheFirstLevelFromAnEmptyStoreAndLevelOneIsStored) {
    if (!playerPlays()) GTEST_SKIP() << "the player's frame logic has not landed: no level ends";
    auto o = options("fps", "win");
    o.bot = "fps:1";
    o.seconds = 240;
    ASSERT_EQ(host::runGame(o), 0);
    EXPECT_EQ(storedInt(o, "level"), 1);
}

TEST_F(FpsGame, BotWinsTheOutpostInTheSwitchMenuChain) {
    if (!playerPlays()) GTEST_SKIP() << "the player's frame logic has not landed: no level ends";
    auto o = options("fps_alt", "outpost");
    o.bot = "fps:1";
    o.seconds = 240;
    ASSERT_EQ(host::runGame(o), 0);
    // The panel tells the outpost (index 2) which level it is; completing it stores that.
    EXPECT_EQ(storedInt(o, "level"), 2);
}

// Soldiers that see the player and fire back.
static bool soldiersFight() {
    const auto* type = host::TypeRegistry::instance().find("AI");
    return type && type->field("firstWayPoint");
}

TEST_F(FpsGame, AnIdlePlayerInTheOutpostDiesAndTheGameOverDialogShowsOnce) {
    if (!playerPlays() || !soldiersFight())
        GTEST_SKIP() << "the player's frame logic or the soldiers' AI has not landed";
    auto o = options("fps_alt", "idle");
    o.scene = "2";
    o.seconds = 240;
    ASSERT_EQ(host::runGame(o), 0);
    EXPECT_EQ(timesShown(o, "ui/dialog_failed"), 1);
    EXPECT_EQ(timesShown(o, "ui/dialog_complete"), 0);
}

TEST_F(FpsGame, TheInsertionAtIndexFourIsWonOnlyOnceTheLateSoldierIsDown) {
    if (!playerPlays()) GTEST_SKIP() << "the player's frame logic has not landed: no level ends";
    auto o = options("fps_alt", "late");
    o.scene = "4";
    o.bot = "fps:1";
    o.seconds = 240;
    ASSERT_EQ(host::runGame(o), 0);
    const auto lines = botLines(o);
    ASSERT_EQ(lines.size(), 1u);
    // Three soldiers stand there at the start; the fourth comes in after the count.
    EXPECT_EQ(lines[0].substr(0, lines[0].find(',')), "bot: level insertion (scene 4) won: 4 kills");
}

TEST_F(FpsGame, AfterNextTheMainMenuOpensOnTheLevelPanel) {
    if (!playerPlays()) GTEST_SKIP() << "the player's frame logic has not landed: no level ends";
    auto o = options("fps", "next");
    o.bot = "fps:2";
    o.seconds = 400;
    ASSERT_EQ(host::runGame(o), 0);
    const auto scenes = scenesOf(o);
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 4),
              (std::vector<std::string>{"fps_menu", "insertion", "fps_menu", "outpost"}));
    // Back in the menu, the first picture drawn is the panel's, not the main buttons'.
    int loads = 0;
    bool checked = false;
    for (const auto& e : traceOf(o)) {
        if (e.value("event", "") == "scene_load") ++loads;
        if (loads == 3 && e.value("event", "") == "gui") {
            const auto textures = e.value("textures", std::vector<std::string>{});
            EXPECT_NE(std::find(textures.begin(), textures.end(), "ui/btn_level_1"), textures.end());
            EXPECT_EQ(std::find(textures.begin(), textures.end(), "Play_Btn"), textures.end());
            checked = true;
            break;
        }
    }
    EXPECT_TRUE(checked);
    EXPECT_EQ(storedInt(o, "level"), 2);
}

TEST_F(FpsGame, RecordedBotInputReplaysToTheSameTrace) {
    auto played = options("fps", "played");
    played.bot = "fps";
    played.frames = 60 * 12;
    const auto replayed = recordAndReplay(played, "replayed");
    if (HasFailure()) return;
    const auto a = traceOf(played, "gui"), b = traceOf(replayed, "gui");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(scenesOf(played), scenesOf(replayed));
}

} // namespace
