/*
 * Checks that the static PlayerPrefs calls reach the SettingsStore passed to use(), and a separate
 * in-memory store after use(nullptr). The choice of store is shared by all tests in the process,
 * so the fixture resets it after each one.
 */
#include "host/storage/player_prefs.h"

#include "tests/host/storage/storage_test_support.h"

namespace {
using namespace storagetest;
using host::PlayerPrefs;
using host::SettingsStore;

class PlayerPrefsRouting : public StorageTest {
protected:
    // The test's local store is already destroyed here, so use(nullptr) has to come first:
    // DeleteAll then empties the in-memory store instead of following a dangling pointer.
    void TearDown() override {
        PlayerPrefs::use(nullptr);
        PlayerPrefs::DeleteAll();
        StorageTest::TearDown();
    }
};

TEST_F(PlayerPrefsRouting, CallsGoToTheStoreInUse) {
    SettingsStore store(file());
    PlayerPrefs::use(&store);
    EXPECT_EQ(&PlayerPrefs::current(), &store);

    PlayerPrefs::SetInt("levelno", 4);
    PlayerPrefs::SetFloat("sensitivity", 1.5f);
    PlayerPrefs::SetString("SoundOn", "False");
    EXPECT_EQ(store.GetInt("levelno"), 4);
    EXPECT_EQ(store.GetFloat("sensitivity"), 1.5f);
    EXPECT_EQ(store.GetString("SoundOn"), "False");

    store.SetInt("fromStore", 8);
    EXPECT_TRUE(PlayerPrefs::HasKey("fromStore"));
    EXPECT_EQ(PlayerPrefs::GetInt("fromStore"), 8);
    // The key exists but holds an int, so asking for a float gives the fallback.
    EXPECT_EQ(PlayerPrefs::GetFloat("fromStore", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "d"), "d");

    PlayerPrefs::DeleteKey("fromStore");
    EXPECT_FALSE(store.HasKey("fromStore"));

    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(SettingsStore(file()).GetInt("levelno"), 4);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store.HasKey("levelno"));
}

TEST_F(PlayerPrefsRouting, WithoutAStoreUsesOneInMemory) {
    SettingsStore store(file());
    PlayerPrefs::use(&store);
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::use(nullptr);

    EXPECT_NE(&PlayerPrefs::current(), &store);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetInt("k", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
    EXPECT_EQ(store.GetInt("k"), 1);
    // Saving without a file succeeds and writes nothing.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::current().file().has_value());
    EXPECT_TRUE(namesIn(dir).empty());
}

} // namespace
