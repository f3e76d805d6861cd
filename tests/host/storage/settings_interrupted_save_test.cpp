// A save killed at any step must leave exactly the old settings or exactly the new ones on disk.
#include "host/storage/settings_store.h"

#include <bit>
#include <climits>
#include <csignal>
#include <cstdint>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/host/storage/storage_test_support.h"

namespace {
using namespace storagetest;
using host::SaveStep;
using host::SettingsStore;

// The starting state. writeNew is meant to run on top of it, so "removed later" belongs to the old
// state alone.
void writeOld(SettingsStore& s) {
    s.SetInt("level", 1);
    s.SetFloat("volume", 0.25f);
    s.SetString("name", "old pilot");
    s.SetInt("removed later", 9);
}

// Covers a changed value, a deletion, an addition and a change of type: "level" is first set to 2
// and then replaced by a string, after which it no longer answers as an int.
void writeNew(SettingsStore& s) {
    s.SetInt("level", 2);
    s.SetFloat("volume", 0.75f);
    s.SetString("name", "new pilot\nwith a second line");
    s.DeleteKey("removed later");
    s.SetString("level", "replaced type");
    s.SetInt("added", 5);
}

// Everything a store says about the keys the test touches.
using Probe = std::vector<std::tuple<std::string, bool, int, std::uint32_t, std::string>>;
// Asks for each key as all three types, with fallbacks the test never stores, so a value of the
// wrong type shows up too. In the new state "level" gives true, INT_MIN, the bits of -1234.5 and
// "replaced type". Floats are compared as bits to make equality exact.
Probe probe(const SettingsStore& s) {
    Probe out;
    for (std::string key : {"level", "volume", "name", "removed later", "added"})
        out.emplace_back(key, s.HasKey(key), s.GetInt(key, INT_MIN),
                         std::bit_cast<std::uint32_t>(s.GetFloat(key, -1234.5f)), s.GetString(key, "<none>"));
    return out;
}

struct InterruptCase {
    SaveStep step;
    const char* name;
    bool newOnDisk; // whether the new file is in place when the save dies at this step
};

void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

class InterruptedSave : public StorageTest, public testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedSave, LeavesOldOrNewFileNeverAMix) {
    const InterruptCase& c = GetParam();
    // Both expected states are built in memory by the same calls and never saved, so they do not
    // depend on the code under test for writing files.
    SettingsStore expectedOld, expectedNew;
    writeOld(expectedOld);
    writeOld(expectedNew);
    writeNew(expectedNew);
    {
        SettingsStore old(file());
        writeOld(old);
        ASSERT_TRUE(old.Save());
    }

    // The save runs in a child because SIGKILL ends the whole process without destructors or exit
    // handlers, as a real kill would.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store(file());
        writeNew(store);
        // The hook is called before the work of its step: a kill at Rename still leaves the old
        // file, and one at SyncDir comes after the new file is in place.
        store.setSaveStepHook([&](SaveStep step) {
            if (step == c.step) ::raise(SIGKILL);
        });
        store.Save();
        ::_exit(0); // only reached when the hook never fired
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save did not reach " << c.name;

    SettingsStore after(file());
    EXPECT_TRUE(logged(host::LogLevel::Warning).empty()) << "the file left behind is not damaged";
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".damaged"));
    Probe found = probe(after);
    ASSERT_TRUE(found == probe(expectedOld) || found == probe(expectedNew))
        << "a mix of old and new settings";
    // The check above accepts either whole state; this one pins down which of them belongs to the
    // step.
    EXPECT_EQ(found, c.newOnDisk ? probe(expectedNew) : probe(expectedOld));

    // A left-over temporary file does not get in the way of the next save, which cleans it up.
    after.SetInt("added", 6);
    // Temporary names contain the process id, so the left-over file has the child's and this save
    // must remove a name that is not its own.
    ASSERT_TRUE(after.Save());
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"settings.json"});
    EXPECT_EQ(SettingsStore(file()).GetInt("added"), 6);
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedSave,
                         testing::Values(InterruptCase{SaveStep::OpenTemp, "OpenTemp", false},
                                         InterruptCase{SaveStep::Write, "Write", false},
                                         InterruptCase{SaveStep::SyncTemp, "SyncTemp", false},
                                         InterruptCase{SaveStep::CloseTemp, "CloseTemp", false},
                                         InterruptCase{SaveStep::Rename, "Rename", false},
                                         InterruptCase{SaveStep::SyncDir, "SyncDir", true},
                                         InterruptCase{SaveStep::Done, "Done", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SaveSteps : public StorageTest {};

TEST_F(SaveSteps, HookSeesEveryStepOnceInOrder) {
    std::vector<SaveStep> seen;
    auto failure =
        host::replaceFileAtomically(dir / "f", "data", [&](SaveStep step) { seen.push_back(step); });
    ASSERT_FALSE(failure.has_value()) << *failure;
    // The order is what protects the file: the contents are synced before the rename, so the final
    // name never points to unwritten data, and the directory is synced after it to make the rename
    // itself last.
    EXPECT_EQ(seen, (std::vector<SaveStep>{SaveStep::OpenTemp, SaveStep::Write, SaveStep::SyncTemp,
                                           SaveStep::CloseTemp, SaveStep::Rename, SaveStep::SyncDir,
                                           SaveStep::Done}));
    EXPECT_EQ(readText(dir / "f"), "data");
}

} // namespace
