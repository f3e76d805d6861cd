// Whole headless runs of the developers' playground, read back through their trace files.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/register_app.h"
#include "host/app/run.h"
#include "host/storage/data_dir.h"
#include "host/storage/settings_store.h"

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        app::registerApp();
        dir = std::filesystem::temp_directory_path() /
              ("rotorfire-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        options.game = "sandbox";
        options.headless = true;
        options.dataDir = dir.string();
        options.traceFile = (dir / "trace.jsonl").string();
    }
    ~HeadlessRun() override { std::filesystem::remove_all(dir); }

    std::vector<nlohmann::json> events(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(options.traceFile);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j.at("event") == kind) out.push_back(j);
        }
        return out;
    }

    std::filesystem::path dir;
    host::AppOptions options;
};

TEST_F(HeadlessRun, EndsAfterTheAskedFramesWithSceneLoadsAndQuitInTheTrace) {
    options.frames = 600; // 10 s at 1/60: spinners (4 s), crates (6 s), then spinners again
    ASSERT_EQ(host::runGame(options), 0);
    auto loads = events("scene_load");
    ASSERT_GE(loads.size(), 2u);
    EXPECT_EQ(loads[0]["index"], 0);
    EXPECT_EQ(loads[0]["name"], "spinners");
    EXPECT_EQ(loads[1]["name"], "crates");
    EXPECT_EQ(loads[1]["index"], 1);
    EXPECT_NEAR(loads[1]["time"].get<double>(), 4.0, 0.05);
    auto quits = events("quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["frame"], 600);
}

TEST_F(HeadlessRun, SecondsCountGameTime) {
    options.seconds = 2;
    options.frameTime = 0.1;
    ASSERT_EQ(host::runGame(options), 0);
    auto quits = events("quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["frame"], 20);
}

TEST_F(HeadlessRun, SettingsGivenOnTheCommandLineAreStoredAndWrittenAtQuit) {
    options.frames = 5;
    options.settings = {{"level", "3"}, {"player", "Ace"}};
    ASSERT_EQ(host::runGame(options), 0);
    host::SettingsStore stored(host::settingsFileIn(dir));
    EXPECT_EQ(stored.GetInt("level"), 3);
    EXPECT_EQ(stored.GetString("player"), "Ace");
    EXPECT_EQ(stored.GetInt("sandbox.visits"), 1); // written by the playground's first scene
    EXPECT_FALSE(events("settings_write").empty());
}

TEST_F(HeadlessRun, StartsAtASceneGivenByNameOrIndex) {
    for (const char* scene : {"crates", "1"}) {
        options.scene = scene;
        options.frames = 2;
        ASSERT_EQ(host::runGame(options), 0);
        auto loads = events("scene_load");
        ASSERT_FALSE(loads.empty());
        EXPECT_EQ(loads[0]["name"], "crates") << scene;
    }
}

TEST_F(HeadlessRun, UnknownGameOrSceneFailsWithoutRunning) {
    testing::internal::CaptureStderr();
    options.frames = 2;
    options.scene = "nowhere";
    EXPECT_EQ(host::runGame(options), 2);
    options.scene = "9";
    EXPECT_EQ(host::runGame(options), 2);
    options.scene.clear();
    options.game = "no-such-game";
    EXPECT_EQ(host::runGame(options), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::HasSubstr("nowhere"));
    EXPECT_THAT(err, ::testing::HasSubstr("no-such-game"));
}

} // namespace
