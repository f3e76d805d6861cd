// Where a run finds its content and keeps its logs, and the one line a crash leaves.
#include "host/app/run_files.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, because an ofstream cannot open a file in a folder that is not
// there.
void touch(const fs::path& file, const std::string& text = "") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A file that cannot be opened reads as "", so a missing log shows up as a text that differs, not
// as an error.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RunFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this file side by side.
        root = fs::path(testing::TempDir()) /
               (std::string("run_files_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // Four separate places that can hold content, each with its games folder. No executable is
        // written anywhere; the tests pass only the path where one would be.
        for (const char* games : {"source/content/games", "prefix/share/rotorfire/content/games",
                                  "installed/share/rotorfire/content/games", "portable/content/games"})
            fs::create_directories(root / games);
        fs::create_directories(root / "build");
        // Has no content beside it or in a share folder next to it, which forces the search on to
        // the later choices.
        fs::create_directories(root / "bare/bin");
        fs::create_directories(root / "installed/bin");
        // The variable outranks every other place, so a value set in the developer's shell would
        // decide all the cases.
        unsetenv("ROTORFIRE_CONTENT");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(RunFilesTest, ContentIsFoundBesideTheExecutableThenUnderThePrefix) {
    struct Case {
        const char* what;
        fs::path executable;
        fs::path expected;
        bool installed;
    };
    const Case cases[] = {
        {"a build tree's executable plays the source tree", root / "build/rotorfire", root / "source/content",
         false},
        {"an installed executable plays what was installed with it", root / "installed/bin/rotorfire",
         root / "installed/share/rotorfire/content", true},
        {"a portable folder keeps its content beside the executable", root / "portable/rotorfire",
         root / "portable/content", true},
        {"an executable alone falls back to the install prefix", root / "bare/bin/rotorfire",
         root / "prefix/share/rotorfire/content", true},
    };
    for (const Case& c : cases) {
        // The last three arguments are the same for each case, so only the place of the executable
        // decides the answer.
        auto found = host::findContent(c.executable, root / "source/content", root / "build",
                                       root / "prefix/share/rotorfire/content");
        ASSERT_TRUE(found) << c.what;
        // Both paths are normalised, so a root reached through ".." or a symbolic link still
        // compares equal.
        EXPECT_EQ(fs::weakly_canonical(found->root), fs::weakly_canonical(c.expected)) << c.what;
        EXPECT_EQ(found->installed, c.installed) << c.what;
    }
    // Takes the fallbacks away one at a time for the executable that stands alone: without the
    // prefix it gets the source tree, and without that too the result is empty.
    fs::remove_all(root / "prefix");
    auto lastResort = host::findContent(root / "bare/bin/rotorfire", root / "source/content", root / "build",
                                        root / "prefix/share/rotorfire/content");
    ASSERT_TRUE(lastResort);
    EXPECT_EQ(lastResort->root, root / "source/content") << "with nothing installed, the source tree";
    fs::remove_all(root / "source");
    EXPECT_FALSE(host::findContent(root / "bare/bin/rotorfire", root / "source/content", root / "build",
                                   root / "prefix/share/rotorfire/content"));
    // The test never creates this folder, so the variable is taken as it stands. It also beats the
    // content installed next to this executable, which is still there.
    setenv("ROTORFIRE_CONTENT", "/somewhere/else", 1);
    auto chosen =
        host::findContent(root / "installed/bin/rotorfire", root / "source/content", root / "build", {});
    // Unset before the fatal check, so that a failure does not carry the variable into later tests
    // of the same process.
    unsetenv("ROTORFIRE_CONTENT");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->root, "/somewhere/else") << "the environment has the last word";
}

TEST_F(RunFilesTest, LogsRotateKeepingTheLastRunsAndDroppingTheOldest) {
    const fs::path dir = root / "state";
    touch(dir / "rotorfire.log", "run 5");
    // A higher number is an older run: the current log holds run 5, file 1 run 4, file 2 run 3.
    // Rotation moves each up by one, so file i must then hold run 6 - i: run 5 in file 1, run 4 in
    // file 2. The run in the last file falls off the end.
    for (int i = 1; i <= host::keptLogs; ++i)
        touch(dir / ("rotorfire." + std::to_string(i) + ".log"), "run " + std::to_string(5 - i));
    const fs::path current = host::rotateLogs(dir);
    EXPECT_EQ(current, dir / "rotorfire.log");
    // Rotation only moves files out of the way; it returns the path of the new log without
    // creating it.
    EXPECT_FALSE(fs::exists(current)) << "the new run starts a new file";
    for (int i = 1; i <= host::keptLogs; ++i)
        EXPECT_EQ(read(dir / ("rotorfire." + std::to_string(i) + ".log")), "run " + std::to_string(6 - i))
            << i;
    EXPECT_FALSE(fs::exists(dir / ("rotorfire." + std::to_string(host::keptLogs + 1) + ".log")));

    const fs::path fresh = root / "fresh/state";
    EXPECT_EQ(host::rotateLogs(fresh), fresh / "rotorfire.log");
    EXPECT_TRUE(fs::is_directory(fresh)) << "made on the first run";
}

#ifndef ROTORFIRE_SANITIZE
TEST(FatalErrors, ACrashLeavesOneLineNamingWhatFailedAndTheLog) {
    // This style starts the test program afresh for the dying child instead of only forking, which
    // suits the second case with its thread. The handlers are installed in the child, so the test
    // process keeps its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            host::reportFatalErrors("/home/player/.local/state/rotorfire/rotorfire.log");
            std::raise(SIGSEGV);
        },
        "^rotorfire: the game stopped: a crash \\(invalid memory access\\); what led to it is in "
        "/home/player/.local/state/rotorfire/rotorfire.log\n$");
    // An exception that leaves a thread's function ends in std::terminate, so this takes the path
    // of an unhandled error, not of a signal. The empty log path swaps the file name for the hint
    // about --log.
    EXPECT_DEATH(
        {
            host::reportFatalErrors("");
            std::thread([] { throw std::runtime_error("no such mission"); }).join();
        },
        "^rotorfire: the game stopped: an error nothing handled \\(no such mission\\) \\(no log was being "
        "written; run again with --log FILE\\)\n$");
}
#endif

} // namespace
