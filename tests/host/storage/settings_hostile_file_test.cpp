// The settings file where something else stands in its place, shared by two games, very large,
// or cut off by a kill at any moment.
#include <csignal>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/storage/settings_codec.h"
#include "host/storage/settings_store.h"
#include "tests/host/storage/storage_test_support.h"

namespace {
using namespace storagetest;
using host::SettingsStore;

TEST_F(StorageTest, AFifoInTheFilesPlaceIsRefusedWithoutWaitingForAWriter) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    SettingsStore store(file()); // would block for ever on a plain open
    EXPECT_FALSE(store.HasKey("levelno"));
    auto warnings = logged(host::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("not a regular file"), std::string::npos) << warnings[0];
    store.SetInt("levelno", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file()).GetInt("levelno"), 2);
}

TEST_F(StorageTest, EachProcessWritesItsOwnTemporaryFile) {
    // Another game on the same data directory is half way through its save.
    const fs::path othersTemp = fs::path(file().string() + ".tmp.1");
    writeText(othersTemp, "half of another game's save");
    EXPECT_NE(host::tempFileFor(file()), othersTemp);
    EXPECT_NE(host::tempFileFor(file()).string().find(std::to_string(::getpid())), std::string::npos);
    SettingsStore store(file());
    store.SetInt("levelno", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(readText(othersTemp), "half of another game's save");
    EXPECT_EQ(SettingsStore(file()).GetInt("levelno"), 4);
}

TEST(SettingsCodec, ManyKeysAreWrittenOnceEachInOrderAndReadBack) {
    host::SettingMap values;
    for (int i = 0; i < 40000; ++i)
        values.emplace("key" + std::to_string(i), i);
    const std::string text = host::encodeSettings(values);
    auto decoded = host::decodeSettings(text);
    ASSERT_FALSE(decoded.damage);
    EXPECT_EQ(decoded.values, values);
    EXPECT_LT(text.find("\"key0\""), text.find("\"key1\""));
    EXPECT_LT(text.find("\"key39998\""), text.find("\"key39999\""));
}

// A child saves two alternating states as fast as it can and is killed with SIGKILL at a random
// moment: the file then always parses and holds one whole state, never a mix.
TEST_F(StorageTest, AKillAtAnyMomentLeavesTheOldOrTheNewFile) {
    std::mt19937 rng(12345);
    const std::string big(2000, 'x'); // a save takes more than one write call's worth of work
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsStore store(file());
            for (int i = 0;; ++i) {
                store.SetInt("round", i);
                store.SetString("a", i % 2 ? big : "");
                store.SetString("b", i % 2 ? big : "");
                store.Save();
            }
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(500, 40000)(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (!fs::exists(file())) continue; // killed before its first save
        host::log::clearCaptured();
        SettingsStore after(file());
        EXPECT_TRUE(logged(host::LogLevel::Warning).empty()) << "round " << round;
        ASSERT_TRUE(after.HasKey("round")) << "round " << round;
        const bool odd = after.GetInt("round") % 2 != 0;
        EXPECT_EQ(after.GetString("a"), odd ? big : "") << "round " << round;
        EXPECT_EQ(after.GetString("b"), after.GetString("a")) << "round " << round;
    }
}

} // namespace
