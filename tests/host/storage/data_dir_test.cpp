/*
 * Checks which directory defaultDataDir picks from XDG_DATA_HOME and HOME, and where the settings
 * file lies inside a given directory. Each case sets or removes both variables through ScopedEnv,
 * so the values of the machine running the test cannot leak in.
 */
#include "host/storage/data_dir.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

// Sets (or, for nullopt, removes) an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    // The name is kept as a pointer and must outlive the object, as literals do. The old value is
    // copied, since setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct DirCase {
    const char* name;
    std::optional<std::string> xdg, home;
    fs::path expected;
};

void PrintTo(const DirCase& c, std::ostream* os) { *os << c.name; }

class DefaultDataDir : public testing::TestWithParam<DirCase> {};

TEST_P(DefaultDataDir, FollowsTheEnvironment) {
    const DirCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(host::defaultDataDir(), c.expected);
}

// An empty or relative XDG_DATA_HOME counts as unset: "rel/data" gives the path under /home/p. An
// empty HOME counts as unset too, which leaves a directory relative to the working one.
INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultDataDir,
    testing::Values(DirCase{"xdg_wins", "/x/data", "/home/p", "/x/data/rotorfire"},
                    DirCase{"xdg_empty", "", "/home/p", "/home/p/.local/share/rotorfire"},
                    DirCase{"xdg_relative", "rel/data", "/home/p", "/home/p/.local/share/rotorfire"},
                    DirCase{"home_only", std::nullopt, "/home/p", "/home/p/.local/share/rotorfire"},
                    DirCase{"neither", std::nullopt, std::nullopt, "./rotorfire-data"},
                    DirCase{"home_empty", std::nullopt, "", "./rotorfire-data"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileIn, IsSettingsJsonInTheDirectory) {
    EXPECT_EQ(host::settingsFileIn("/d/rotorfire"), fs::path("/d/rotorfire/settings.json"));
}

} // namespace
