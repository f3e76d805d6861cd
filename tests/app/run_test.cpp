// Whole headless runs of the developers' playground, read back through their trace files.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/register_app.h"
#include "host/app/run.h"
#include "host/scene/content_file.h"
#include "host/storage/data_dir.h"
#include "host/storage/settings_store.h"

namespace {

// Runs whole games inside the test process through host::runGame and judges them from outside: by
// return status, trace file, settings file and error output. The fixture prepares options for a
// headless sandbox run in a directory of its own, a test changes what it is about, and events()
// reads the trace back afterwards. The two parameterised fixtures build on it for runs that must
// be turned down, either because of a request or because the first scene does not load.
class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() {
        app::registerApp();
        // Process id and test name keep parallel runs apart. In a parameterised test the name
        // contains a slash, so the path gains a level, which create_directories makes as well.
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

    // Reads the file anew on each call, so it belongs after runGame. An absent file gives an empty
    // list, while a line that is not JSON or has no "event" throws and fails the test.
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
    // The switch back to the spinners falls at about 10 s, right where the run ends, so two loads
    // are required and a third is allowed.
    ASSERT_GE(loads.size(), 2u);
    EXPECT_EQ(loads[0]["index"], 0);
    EXPECT_EQ(loads[0]["name"], "spinners");
    EXPECT_EQ(loads[1]["name"], "crates");
    EXPECT_EQ(loads[1]["index"], 1);
    // The tolerance of 0.05 s is three frames at 1/60.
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
    // 2 s in steps of 0.1 s make 20 frames, however little real time they take.
    EXPECT_EQ(quits[0]["frame"], 20);
}

TEST_F(HeadlessRun, SettingsGivenOnTheCommandLineAreStoredAndWrittenAtQuit) {
    options.frames = 5;
    options.settings = {{"level", "3"}, {"player", "Ace"}};
    ASSERT_EQ(host::runGame(options), 0);
    // A second store opened on the file shows that the values reached the disk and not just the
    // run's own memory.
    host::SettingsStore stored(host::settingsFileIn(dir));
    EXPECT_EQ(stored.GetInt("level"), 3);
    EXPECT_EQ(stored.GetString("player"), "Ace");
    EXPECT_EQ(stored.GetInt("sandbox.visits"), 1); // written by the playground's first scene
    EXPECT_FALSE(events("settings_write").empty());
}

TEST_F(HeadlessRun, StartsAtASceneGivenByNameOrIndex) {
    // Both spellings mean the same scene: the trace of a full run gives "crates" index 1.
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
    // One capture spans all four runs, so the texts checked at the end may come from any of them.
    testing::internal::CaptureStderr();
    options.frames = 2;
    options.scene = "nowhere";
    EXPECT_EQ(host::runGame(options), 2);
    options.scene = "99"; // past the playground's last scene
    EXPECT_EQ(host::runGame(options), 2);
    options.scene = "99999999999"; // beyond int
    EXPECT_EQ(host::runGame(options), 2);
    // With the scene cleared, the game's name is the one thing left to refuse, and that has status
    // 1 where a bad scene has 2.
    options.scene.clear();
    options.game = "no-such-game";
    EXPECT_EQ(host::runGame(options), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::HasSubstr("nowhere"));
    EXPECT_THAT(err, ::testing::HasSubstr("no-such-game"));
}

// Each request the run cannot honour stops it at the start with one plain line, before any frame.
struct Refusal {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing; they get the
    // test's directory as an argument instead.
    void (*change)(host::AppOptions& o, const std::filesystem::path& dir);
    int status;
    // A part of the expected error text, not the whole line.
    const char* message;
};

class RunRefuses : public HeadlessRun, public testing::WithParamInterface<Refusal> {};

TEST_P(RunRefuses, AtTheStartWithItsStatusAndOneLine) {
    const Refusal& c = GetParam();
    // Bounds the run to three frames should a request be accepted after all. It is set before the
    // change, so a row may override it.
    options.frames = 3;
    c.change(options, dir);
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::runGame(options), c.status);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::HasSubstr(c.message));
}

// The rows with status 1 use /dev/full, a Linux device that opens normally and fails on writing
// with "no space left", so the fault lies in the writing and not in the path.
INSTANTIATE_TEST_SUITE_P(
    Requests, RunRefuses,
    testing::Values(
        Refusal{"missing_input_script", [](auto& o, auto& d) { o.inputScript = (d / "none.jsonl").string(); },
                2, "input script"},
        Refusal{"input_script_is_a_folder", [](auto& o, auto& d) { o.inputScript = d.string(); }, 2,
                "input script"},
        Refusal{"record_into_a_folder", [](auto& o, auto& d) { o.recordFile = d.string(); }, 2, "recording"},
        Refusal{"record_where_no_folder_is",
                [](auto& o, auto& d) { o.recordFile = (d / "no" / "such" / "rec.jsonl").string(); }, 2,
                "recording"},
        Refusal{"data_dir_is_a_file",
                [](auto& o, auto& d) {
                    // The temporary stream closes at the end of the statement, so the file is
                    // complete before the run looks at it.
                    std::ofstream(d / "plain") << "x";
                    o.dataDir = (d / "plain").string();
                },
                2, "not a directory"},
        Refusal{"screenshot_headless",
                [](auto& o, auto& d) {
                    // Headless stays on from the fixture, and that is what makes this request
                    // impossible.
                    o.screenshots = {{1, (d / "a.png").string()}};
                },
                2, "needs a window"},
        Refusal{"screenshot_where_no_folder_is",
                [](auto& o, auto& d) {
                    // Turned off so that the refusal of headless screenshots does not come first
                    // and hide the one about the path.
                    o.headless = false;
                    o.screenshots = {{1, (d / "no" / "a.png").string()}};
                },
                2, "cannot be written"},
        Refusal{"trace_on_a_full_disk", [](auto& o, auto&) { o.traceFile = "/dev/full"; }, 1,
                "cannot write the trace file"},
        Refusal{"log_on_a_full_disk", [](auto& o, auto&) { o.logFile = "/dev/full"; }, 1,
                "cannot write the log file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A game whose first scene cannot load must not run an empty world and call it a success.
class BrokenFirstScene : public HeadlessRun, public testing::WithParamInterface<const char*> {};

// "missing" matches neither branch below, so the game names a scene for which no file is written.
TEST_P(BrokenFirstScene, EndsTheRunWithStatusOne) {
    const auto root = dir / "content";
    std::filesystem::create_directories(root / "games");
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "games" / "broken.json") << R"({"title": "Broken", "scenes": ["first"]})";
    const std::string kind = GetParam();
    // 9 << 20 is 9,437,184 characters of title in otherwise valid JSON, so size is the one reason
    // left for refusing the file.
    if (kind == "too_big")
        std::ofstream(root / "scenes" / "first.json")
            << R"({"objects": [], "title": ")" << std::string(9u << 20, 'x') << R"("})";
    if (kind == "not_json") std::ofstream(root / "scenes" / "first.json") << "{";
    const auto previous = host::contentRoot();
    host::setContentRoot(root);
    options.game = "broken";
    options.frames = 3;
    testing::internal::CaptureStderr();
    const int status = host::runGame(options);
    std::string err = testing::internal::GetCapturedStderr();
    // The content root is shared by the whole process, so it goes back as soon as the run has
    // returned, before the checks.
    host::setContentRoot(previous);
    EXPECT_EQ(status, 1);
    EXPECT_THAT(err, ::testing::HasSubstr("does not load"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, BrokenFirstScene, testing::Values("missing", "too_big", "not_json"));

} // namespace
