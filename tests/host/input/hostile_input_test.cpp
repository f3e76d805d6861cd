// Input scripts and input maps written by hand or by a fuzzer: every bad line or entry is
// skipped with one message naming where it is and what was expected, and none aborts.
#include <string>

#include <gmock/gmock.h>

#include "host/input/input_map.h"
#include "host/scene/content_file.h"
#include "tests/host/input/input_test_support.h"

namespace inputtest {
namespace {

struct ScriptLine {
    const char* name;
    const char* line;
    const char* expected; // part of the one warning
};

class InputScriptLine : public InputFixture, public testing::WithParamInterface<ScriptLine> {};

TEST_P(InputScriptLine, IsSkippedWithOneWarningAndTheRestPlays) {
    const ScriptLine& c = GetParam();
    // The bad line comes first, so ":1:" names it, and the good line is due in frame 1, so a
    // single frame shows whether playing went on after the fault.
    auto file =
        tempFile(std::string("line_") + c.name + ".jsonl",
                 std::string(c.line) + "\n" + R"({"frame": 1, "type": "key_down", "key": "Space"})" + "\n");
    // True although a line is bad: a fault in one line does not refuse the whole script.
    ASSERT_TRUE(module.playScript(file));
    EXPECT_EQ(warningsContaining(":1:"), 1);
    EXPECT_EQ(warningsContaining(c.expected), 1) << c.line;
    world.frame(frame);
    EXPECT_TRUE(host::Input::GetKeyDown(host::KeyCode::Space)) << "the good line after the bad one still plays";
    // Guards the frameTime cases: a rejected 0 or -0.5 used as the length of frame 1 would leave
    // the clock at or below zero.
    EXPECT_GT(world.time().time, 0.0) << "game time moves on";
}

// 1e400 is beyond the largest double, about 1.8e308, so that line already fails as JSON. 1e300
// still fits a double but not a float, which ends near 3.4e38, so it is turned down later, as a
// coordinate. The names become parts of test names, where gtest takes only letters, digits and
// underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptLine,
    testing::Values(
        ScriptLine{"pad_name_number", R"({"frame": 1, "type": "pad_connect", "pad": 0, "name": 5})",
                   "pad's name"},
        ScriptLine{"text_is_a_list", R"({"frame": 1, "type": "text", "text": ["a"]})", "typed text"},
        ScriptLine{"number_beyond_double", R"({"frame": 1e400, "type": "key_down", "key": "Q"})",
                   "one JSON object per line"},
        ScriptLine{"deep_line", "[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]", "one JSON object per line"},
        ScriptLine{"frame_time_zero", R"({"frame": 1, "frameTime": 0})", "\"frameTime\" from"},
        ScriptLine{"frame_time_negative", R"({"frame": 1, "frameTime": -0.5})", "\"frameTime\" from"},
        ScriptLine{"frame_time_huge", R"({"frame": 1, "frameTime": 1e300})", "\"frameTime\" from"},
        ScriptLine{"negative_time", R"({"time": -1, "type": "key_down", "key": "Q"})", "seconds from 0"},
        ScriptLine{"move_beyond_float", R"({"frame": 1, "type": "mouse_move", "x": 1e300, "y": 0})",
                   "numbers for the event's coordinates"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFixture, AFolderOrAMissingFileIsNoInputScript) {
    EXPECT_FALSE(module.playScript(std::filesystem::temp_directory_path().string()));
    // Without text tempFile writes nothing and only returns the path, so this file does not exist.
    EXPECT_FALSE(module.playScript(tempFile("absent.jsonl")));
    EXPECT_EQ(warningsContaining("cannot be read"), 2);
}

struct MapEntry {
    const char* name;
    const char* axis; // one entry of "axes"
    const char* path; // the fault's JSON path
};

class InputMapEntry : public testing::TestWithParam<MapEntry> {};

TEST_P(InputMapEntry, IsAFaultAtItsPathAndTheOtherAxesLoad) {
    const MapEntry& c = GetParam();
    // The case's entry is number 0 in "axes", hence the paths beginning /axes/0, and Fire is
    // number 1. The entry must be valid JSON, since parse throws on bad syntax before fromJson can
    // report a wrong type.
    auto j = nlohmann::json::parse(std::string(R"({"axes": [)") + c.axis +
                                   R"(, {"name": "Fire", "positive": "Space"}]})");
    host::ContentDiagnostics diag;
    diag.setLogging(false);
    auto map = host::InputMap::fromJson(j, "input_map.json", diag);
    // Stops unless there is exactly one fault, as the next line indexes the list.
    ASSERT_EQ(diag.errors().size(), 1u);
    EXPECT_EQ(diag.errors()[0].path, c.path);
    EXPECT_NE(map.find("Fire"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InputMapEntry,
    testing::Values(MapEntry{"type_is_a_number", R"({"name": "A", "type": 5})", "/axes/0/type"},
                    MapEntry{"axis_is_a_number", R"({"name": "A", "type": "mouse", "axis": 5})",
                             "/axes/0/axis"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace inputtest
