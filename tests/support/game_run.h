#pragma once
// Whole-game runs for the end-to-end tests: the game run as it runs on a player's machine
// (host::runGame), headless, each run with its own data directory and trace file under a
// temporary directory the fixture removes, and what the tests read back from them.
// Game tests only: it needs the game's types (app/).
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
#include "host/storage/data_dir.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"

namespace testsupport {

class GameRunTest : public ::testing::Test {
protected:
    // `prefix` names the temporary directory (with the process and the test), `seed` is every
    // run's random seed.
    GameRunTest(const std::string& prefix, unsigned long long seed) : seed_(seed) {
        host::registerHostTypes();
        app::registerApp();
        dir = std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~GameRunTest() override { std::filesystem::remove_all(dir); }

    // A headless run of `game` whose data directory and trace are named `name`.
    host::AppOptions options(const std::string& game, const std::string& name) const {
        host::AppOptions o;
        o.game = game;
        o.headless = true;
        o.seed = seed_;
        o.dataDir = (dir / name).string();
        o.traceFile = (dir / (name + ".jsonl")).string();
        return o;
    }

    // The run's trace events, all of them or those of one kind.
    static std::vector<nlohmann::json> traceOf(const host::AppOptions& o, const std::string& kind = "") {
        std::vector<nlohmann::json> out;
        std::ifstream in(o.traceFile);
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line, nullptr, false);
            if (!e.is_discarded() && (kind.empty() || e.value("event", "") == kind)) out.push_back(e);
        }
        return out;
    }

    // Plays `played` recording its input (it must end by a frame count), then replays the
    // recording without a bot in a run named `replayName` for as many frames. Either run failing
    // fails the test; the replay's options come back for reading its trace.
    host::AppOptions recordAndReplay(host::AppOptions& played, const std::string& replayName) const {
        played.recordFile = (dir / (replayName + "_input.jsonl")).string();
        EXPECT_EQ(host::runGame(played), 0) << "the recorded run";
        host::AppOptions replayed = options(played.game, replayName);
        replayed.frames = played.frames;
        replayed.inputScript = played.recordFile;
        EXPECT_EQ(host::runGame(replayed), 0) << "the replay";
        return replayed;
    }

    // What the run left in its settings file under `key`; -1 when nothing.
    static int storedInt(const host::AppOptions& o, const std::string& key) {
        host::SettingsStore store(host::settingsFileIn(o.dataDir));
        host::PlayerPrefs::use(&store);
        const int v = host::PlayerPrefs::GetInt(key, -1);
        host::PlayerPrefs::use(nullptr);
        return v;
    }

    std::filesystem::path dir;

private:
    unsigned long long seed_;
};

} // namespace testsupport
