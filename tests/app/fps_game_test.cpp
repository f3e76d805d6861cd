// The first-person games from their real content, run as the game runs (host::runGame),
// headless, with a temporary data directory: the scenes the trace shows loading and what the
// settings file keeps afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/register_app.h"
#include "host/app/host_modules.h"
#include "host/app/options.h"
#include "host/app/run.h"
#include "host/core/type_registry.h"
#include "host/scene/content_file.h"
#include "host/storage/data_dir.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"

namespace {

namespace fs = std::filesystem;

class FpsGame : public ::testing::Test {
protected:
    FpsGame() {
        host::registerHostTypes();
        app::registerApp();
        dir = fs::temp_directory_path() / ("fps_e2e_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FpsGame() override { fs::remove_all(dir); }

    void SetUp() override {
        if (!fs::exists(host::contentRoot() / "games" / "fps.json"))
            GTEST_SKIP() << "no first-person content";
    }
    // Winning needs the player's frame logic: its completion dialog and the stored progress.
    static bool playerPlays() {
        const auto* type = host::TypeRegistry::instance().find("FPSPlayer");
        return type && type->method("Next") && type->method("paused");
    }

    host::AppOptions options(const std::string& game, const std::string& name) const {
        host::AppOptions o;
        o.game = game;
        o.headless = true;
        o.seed = 11;
        o.dataDir = (dir / name).string();
        o.traceFile = (dir / (name + ".jsonl")).string();
        return o;
    }
    static std::vector<nlohmann::json> traceOf(const host::AppOptions& o, const std::string& kind) {
        std::vector<nlohmann::json> out;
        std::ifstream in(o.traceFile);
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line, nullptr, false);
            if (!e.is_discarded() && e.value("event", "") == kind) out.push_back(e);
        }
        return out;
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
    static int storedInt(const host::AppOptions& o, const std::string& key) {
        host::SettingsStore store(host::settingsFileIn(o.dataDir));
        host::PlayerPrefs::use(&store);
        const int v = host::PlayerPrefs::GetInt(key, -1);
        host::PlayerPrefs::use(nullptr);
        return v;
    }

    fs::path dir;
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

TEST_F(FpsGame, RecordedBotInputReplaysToTheSameTrace) {
    auto played = options("fps", "played");
    played.bot = "fps";
    played.frames = 60 * 12;
    played.recordFile = (dir / "input.jsonl").string();
    ASSERT_EQ(host::runGame(played), 0);
    auto replayed = options("fps", "replayed");
    replayed.frames = played.frames;
    replayed.inputScript = played.recordFile;
    ASSERT_EQ(host::runGame(replayed), 0);
    const auto a = traceOf(played, "gui"), b = traceOf(replayed, "gui");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(scenesOf(played), scenesOf(replayed));
}

} // namespace
