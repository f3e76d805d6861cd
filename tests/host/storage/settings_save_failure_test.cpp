/*
 * Makes saves fail and checks that the file on disk keeps its previous contents, the store keeps
 * its unsaved changes and stays dirty, and one error line names the file and the cause. The
 * parameterised test saves a first state, breaks the directory, fails a save, repairs the damage
 * and then flushes. The remaining tests cover directories that have to be created and the size
 * limit.
 */
#include "host/storage/settings_store.h"

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/host/storage/storage_test_support.h"

namespace {
using namespace storagetest;
using host::SettingsStore;

struct FailureCase {
    const char* name;
    const char* reason; // part of the error line
    // When false, the case is skipped for root, whom the broken state would not stop.
    bool stopsRootToo;
    bool blockerIsTheTempFile; // then the failed save removes it like any temporary file of its own
    std::function<void(const fs::path& dir, const fs::path& file)> breakIt;
    std::function<void(const fs::path& dir, const fs::path& file)> repair;
};

// The first two cases put an obstacle at tempFileFor(file), which gives the same path here as in
// the save because both run in one process. The directory is given a child so that a plain remove
// cannot clear it. disk_full needs no repair, since the failed save removes the link itself.
std::vector<FailureCase> failureCases() {
    return {
        {"temp_path_is_a_directory", "Is a directory", true, false,
         [](const fs::path&, const fs::path& f) { fs::create_directories(host::tempFileFor(f) / "blocker"); },
         [](const fs::path&, const fs::path& f) { fs::remove_all(host::tempFileFor(f)); }},
        // Writes through the temporary file's name land on a device that is always full.
        {"disk_full", "No space left on device", true, true,
         [](const fs::path&, const fs::path& f) { fs::create_symlink("/dev/full", host::tempFileFor(f)); },
         [](const fs::path&, const fs::path&) {}},
        {"read_only_directory", "Permission denied", false, false,
         [](const fs::path& d, const fs::path&) { ::chmod(d.c_str(), 0500); },
         [](const fs::path& d, const fs::path&) { ::chmod(d.c_str(), 0700); }},
    };
}

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SettingsSaveFailure : public StorageTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SettingsSaveFailure, KeepsThePreviousFileAndTheChangesForALaterFlush) {
    const FailureCase& c = GetParam();
    if (!c.stopsRootToo && ::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    if (std::string(c.name) == "disk_full" && !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    {
        SettingsStore old(file());
        old.SetInt("level", 1);
        old.SetString("name", "old");
        ASSERT_TRUE(old.Save());
    }
    const std::string previous = readText(file());

    SettingsStore store(file());
    store.SetInt("level", 2);
    store.SetString("name", "new");
    c.breakIt(dir, file());
    // Taken after breakIt, so the obstacle counts as part of the directory and only files added or
    // removed by the save make a difference.
    const auto before = namesIn(dir);
    // From here on the logs hold only what the failing save writes.
    host::log::clearCaptured();
    host::trace::clearCaptured();

    EXPECT_FALSE(store.Save());

    auto errors = logged(host::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    EXPECT_EQ(readText(file()), previous);
    auto expected = before;
    // Here the obstacle has the temporary file's own name, so the save's clean-up takes it away as
    // well.
    if (c.blockerIsTheTempFile) expected.erase(host::tempFileFor(file()).filename().string());
    EXPECT_EQ(namesIn(dir), expected) << "a failed save leaves no temporary file behind";
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("level"), 2);
    // A failed save must not leave a settings_save trace.
    EXPECT_TRUE(host::trace::capturedOf("settings_save").empty());

    c.repair(dir, file());
    // The changes are not set again: flush has to write what the failed save left pending, and the
    // fresh store below reads it back from disk.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    SettingsStore reloaded(file());
    EXPECT_EQ(reloaded.GetInt("level"), 2);
    EXPECT_EQ(reloaded.GetString("name"), "new");
}

INSTANTIATE_TEST_SUITE_P(Causes, SettingsSaveFailure, testing::ValuesIn(failureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingsSaveLimits : public StorageTest {};

TEST_F(SettingsSaveLimits, DataDirectoryIsCreatedWithItsParents) {
    // Neither "a" nor "b" exists yet, so the save has to create both.
    fs::path nested = dir / "a" / "b" / "settings.json";
    SettingsStore store(nested);
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(nested).GetInt("k"), 1);
}

TEST_F(SettingsSaveLimits, DataDirectoryThatCannotBeCreatedFailsTheSave) {
    // A plain file in the middle of the path makes creating the directory impossible even for
    // root, so no skip is needed.
    writeText(dir / "plain-file", "not a directory");
    fs::path impossible = dir / "plain-file" / "sub" / "settings.json";
    SettingsStore store(impossible);
    store.SetInt("k", 1);
    EXPECT_FALSE(store.Save());
    auto errors = logged(host::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(impossible.string()), std::string::npos) << errors[0];
    EXPECT_TRUE(store.dirty());
}

TEST_F(SettingsSaveLimits, SettingsOverTheFileLimitAreNotWritten) {
    {
        SettingsStore old(file());
        old.SetString("small", "fits");
        ASSERT_TRUE(old.Save());
    }
    const std::string previous = readText(file());
    SettingsStore store(file());
    // The value alone is as long as the limit, so the quotes, key and header around it are bound
    // to push the file over.
    store.SetString("huge", std::string(host::kMaxSettingsFileBytes, 'x'));
    EXPECT_FALSE(store.Save());
    auto errors = logged(host::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("4 MiB"), std::string::npos) << errors[0];
    EXPECT_EQ(readText(file()), previous);
    EXPECT_TRUE(store.dirty());

    // Without the large value the settings fit again, and the store is still dirty, so flush can
    // succeed without any new value being set.
    store.DeleteKey("huge");
    EXPECT_TRUE(store.flush());
}

} // namespace
