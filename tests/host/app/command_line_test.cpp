/*
 * Checks how arguments turn into run options or an exit status, and how one setting is stored. The
 * parse helper puts a program name in front and hands the list to parseCommandLine, which answers
 * with a variant: the parsed options when the program should go on, or an int when it should stop
 * with that status. Refused arguments give 2 and a message, help and version give 0 and some text.
 * The setting tests go past the parser and call applySetting on a store of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/app/command_line.h"
#include "host/storage/player_prefs.h"

namespace {

// The argv pointers reach into the strings of args, so args must be complete before the loop
// starts: inserting the program name later could move the strings and leave the pointers dangling.
host::CommandLineResult parse(std::vector<std::string> args) {
    args.insert(args.begin(), "rotorfire");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return host::parseCommandLine(int(argv.size()), argv.data());
}

TEST(CommandLine, ReadsARunsOptions) {
    auto r = parse({"--game",
                    "sandbox",
                    "--scene",
                    "crates",
                    "--headless",
                    "--frames",
                    "30",
                    "--seconds",
                    "2.5",
                    "--frame-time",
                    "0.02",
                    "--seed",
                    "7",
                    "--set",
                    "sound=1",
                    "--set",
                    "name=a=b",
                    "--screenshot",
                    "1.5:/tmp/shot.png",
                    "--width",
                    "800",
                    "--height",
                    "600"});
    // Fatal, since std::get on the next line throws if the variant holds an exit status instead.
    ASSERT_TRUE(std::holds_alternative<host::ParsedCommandLine>(r));
    const auto& p = std::get<host::ParsedCommandLine>(r);
    EXPECT_EQ(p.action, host::AppAction::Run);
    const auto& o = p.options;
    EXPECT_EQ(o.game, "sandbox");
    EXPECT_EQ(o.scene, "crates");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.seed, 7u);
    ASSERT_EQ(o.settings.size(), 2u);
    // Only the first equals sign divides key from value, so "name=a=b" gives "name" and "a=b".
    // Settings keep their order on the command line, which makes this one index 1.
    EXPECT_EQ(o.settings[1], std::make_pair(std::string("name"), std::string("a=b")));
    ASSERT_EQ(o.screenshots.size(), 1u);
    // The text before the colon is the time and the rest the file: "1.5:/tmp/shot.png" becomes 1.5
    // and "/tmp/shot.png".
    EXPECT_DOUBLE_EQ(o.screenshots[0].time, 1.5);
    EXPECT_EQ(o.screenshots[0].file, "/tmp/shot.png");
    EXPECT_EQ(o.width, 800);
}

struct BadArgs {
    const char* name;
    std::vector<std::string> args;
    // The empty default is found in any text, so a case without a message checks the status alone.
    const char* message = ""; // part of what is printed
};

class CommandLineRefuses : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineRefuses, WithStatusTwoAndAPlainMessage) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    auto r = parse(GetParam().args);
    // Both captures end before the first fatal check, which would otherwise return early and leave
    // the streams redirected.
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(std::holds_alternative<int>(r));
    EXPECT_EQ(std::get<int>(r), 2);
    EXPECT_THAT(err + out, ::testing::HasSubstr(GetParam().message));
    // The largest double is about 1.797e308, so a message that prints the limits of the type in
    // full contains these digits.
    EXPECT_THAT(err, ::testing::Not(::testing::HasSubstr("1797"))) << "no raw limits of double";
}

// Several cases sit on or past a limit. 4294967296 is 2 to the 32nd, one more than a 32-bit seed
// can hold, and the twenty nines are beyond a 64-bit long. Each option that takes a time gets a
// nan case because nan compares false with everything, so a plain test for too small or too large
// would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefuses,
    ::testing::Values(BadArgs{"unknown_option", {"--fly"}}, BadArgs{"set_without_equals", {"--set", "sound"}},
                      BadArgs{"set_without_key", {"--set", "=1"}},
                      BadArgs{"frames_not_a_number", {"--frames", "many"}},
                      BadArgs{"negative_frames", {"--frames", "-3"}},
                      BadArgs{"screenshot_without_time", {"--screenshot", "shot.png"}},
                      BadArgs{"frame_time_too_long", {"--frame-time", "5"}},
                      BadArgs{"seconds_nan", {"--seconds", "nan"}, "--seconds expects a number"},
                      BadArgs{"seconds_infinite", {"--seconds", "inf"}, "--seconds"},
                      BadArgs{"seconds_zero", {"--seconds", "0"}, "above 0"},
                      BadArgs{"frame_time_nan", {"--frame-time", "nan"}, "from 0.0001 to 1"},
                      BadArgs{"screenshot_at_nan", {"--screenshot", "nan:f.png"}, "TIME:FILE"},
                      BadArgs{"frames_beyond_long",
                              {"--frames", "99999999999999999999"},
                              "--frames expects a whole number"},
                      BadArgs{"seed_negative", {"--seed", "-1"}, "--seed expects a whole number"},
                      BadArgs{"seed_beyond_32_bits", {"--seed", "4294967296"}, "--seed"},
                      BadArgs{"width_too_small", {"--width", "10"}, "--width"},
                      BadArgs{"option_without_value", {"--game"}, "--game"},
                      BadArgs{"extra_positional", {"sniper"}, "sniper"}),
    [](const auto& info) { return std::string(info.param.name); });

// These answers come back as an int just as refusals do; the status 0 and the text on standard
// output tell them apart.
TEST(CommandLine, HelpAndVersionExitCleanly) {
    for (const char* flag : {"--help", "--version"}) {
        testing::internal::CaptureStdout();
        auto r = parse({flag});
        std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(std::holds_alternative<int>(r)) << flag;
        EXPECT_EQ(std::get<int>(r), 0) << flag;
        EXPECT_FALSE(out.empty()) << flag;
    }
}

struct SettingCase {
    const char* value;
    bool isInt;
    // Read only when isInt is true; the text cases fill it with 0.
    int asInt;
};

class SetOption : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SetOption, StoresWholeNumbersAsIntsAndTheRestAsText) {
    host::SettingsStore store;
    // The store is a local, so PlayerPrefs must let go of it before the test returns. The checks
    // below are all EXPECTs, which carry on after a failure, so the reset at the end is still
    // reached.
    host::PlayerPrefs::use(&store);
    host::applySetting("key", GetParam().value);
    if (GetParam().isInt) {
        EXPECT_EQ(store.GetInt("key", -99), GetParam().asInt);
        // The fallback coming back shows that the key is not held as the other type: "none" for a
        // stored int here, -99 for stored text below.
        EXPECT_EQ(store.GetString("key", "none"), "none");
    } else {
        EXPECT_EQ(store.GetInt("key", -99), -99);
        EXPECT_EQ(store.GetString("key"), GetParam().value);
    }
    host::PlayerPrefs::use(nullptr);
}

// A value counts as an int only if all of it is a number that fits. "12abc" starts with digits but
// stays text, and "99999999999" is above 2147483647, so it is kept as text and not cut down.
INSTANTIATE_TEST_SUITE_P(Cases, SetOption,
                         ::testing::Values(SettingCase{"1", true, 1}, SettingCase{"-42", true, -42},
                                           SettingCase{"0", true, 0}, SettingCase{"1.5", false, 0},
                                           SettingCase{"12abc", false, 0}, SettingCase{"", false, 0},
                                           SettingCase{"99999999999", false, 0},
                                           SettingCase{"on", false, 0}));

} // namespace
