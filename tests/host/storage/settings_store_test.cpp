/*
 * Drives the settings store mostly through its file: a test fills one store and saves it, then
 * opens a second store on the same path, so what is read back has gone through the file and not
 * through memory. Other tests read the raw text, the dirty flag, the save steps or the trace
 * events. The fixtures add no state between tests, since file() lies in a directory made anew for
 * each one. Defaults passed to the getters differ from the stored values, so a lost key shows up
 * as a mismatch.
 */
#include "host/storage/settings_store.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/host/storage/storage_test_support.h"

namespace {
using namespace storagetest;
using host::SettingsStore;

// Compares floats by representation, because == calls -0.0f and 0.0f equal and would hide a lost
// sign.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class SettingsRoundTrip : public StorageTest {};

TEST_F(SettingsRoundTrip, IntsSurviveANewStore) {
    const std::vector<int> ints = {0, 1, -1, 2, INT_MAX, INT_MIN, 123456789};
    {
        // The inner scope ends this store before the next one opens the file, so the second sees
        // just what Save wrote.
        SettingsStore store(file());
        for (std::size_t i = 0; i < ints.size(); ++i)
            store.SetInt("int" + std::to_string(i), ints[i]);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded(file());
    // The default 42 is not among the stored values; a missing key therefore fails instead of
    // passing by chance.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(loaded.GetInt("int" + std::to_string(i), 42), ints[i]);
    EXPECT_TRUE(logged(host::LogLevel::Warning).empty());
}

TEST_F(SettingsRoundTrip, FloatsComeBackBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    // Values that lose something in careless text conversion: 1/3 and the float next above 1 need
    // all their digits, denorm_min is the smallest positive float, 16777216 is 2^24, and JSON has
    // no number for the infinities.
    const std::vector<float> floats = {0.5f,
                                       0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       0.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       16777216.0f,
                                       3.14159274f,
                                       std::nextafter(1.0f, 2.0f),
                                       inf,
                                       -inf};
    {
        SettingsStore store(file());
        for (std::size_t i = 0; i < floats.size(); ++i)
            store.SetFloat("f" + std::to_string(i), floats[i]);
        // NaN stays out of the list because it is checked just for being NaN, not for its exact
        // bits.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded(file());
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(bits(loaded.GetFloat("f" + std::to_string(i), 42.0f)), bits(floats[i]))
            << "value " << floats[i];
    // An absent float key reads as 0, so a dropped NaN would fail here.
    EXPECT_TRUE(std::isnan(loaded.GetFloat("nan")));
}

TEST_F(SettingsRoundTrip, AwkwardKeysAndStringsSurvive) {
    // Text that could break quoting, escaping or the file's own structure. The explicit length 12
    // counts 8 letters, the nul and 3 more letters; without it the string would end at the nul.
    const std::vector<std::string> texts = {
        "",
        "plain",
        "\"quoted\" and 'single'",
        "back\\slash \\n not a newline",
        "line one\nline two\r\n\ttabbed",
        std::string("embedded\0nul", 12),
        "\x01\x1f control",
        "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x9a\x81",
        "} , \"values\": {",
        std::string(10000, 'x'),
    };
    {
        SettingsStore store(file());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store.SetString("s" + std::to_string(i), texts[i]);
            // The value is the text's index, so two texts folded into one key would leave the
            // later index under both.
            store.SetInt(texts[i], int(i)); // the same texts as keys
        }
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded(file());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(loaded.GetString("s" + std::to_string(i), "absent"), texts[i]) << "string " << i;
        EXPECT_EQ(loaded.GetInt(texts[i], -1), int(i)) << "key " << i;
    }
    EXPECT_TRUE(logged(host::LogLevel::Warning).empty());
}

TEST_F(SettingsRoundTrip, DeletionsPersist) {
    {
        // Three stores take turns on one file: the first writes three keys, the second loads them
        // and saves without two, and the third sees the result and empties it.
        SettingsStore store(file());
        store.SetInt("kept", 1);
        store.SetInt("dropped", 2);
        store.SetString("also dropped", "x");
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(file());
        store.DeleteKey("dropped");
        store.DeleteKey("also dropped");
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(file());
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_FALSE(store.HasKey("dropped"));
        EXPECT_FALSE(store.HasKey("also dropped"));
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    // A fresh store reads the file again, which shows that the emptied state was saved too.
    EXPECT_FALSE(SettingsStore(file()).HasKey("kept"));
}

TEST_F(SettingsRoundTrip, FileIsReadableJsonWithMarkerAndShortFloats) {
    SettingsStore store(file());
    store.SetString("SoundOn", "True");
    store.SetInt("levelno", 2);
    store.SetFloat("x", 0.1f);
    ASSERT_TRUE(store.Save());

    std::string text = readText(file());
    EXPECT_NE(text.find('\n'), std::string::npos) << "expected one entry per line";
    // Catches both a fixed six-digit 0.100000 and 0.1f widened to double, which prints as
    // 0.10000000149011612.
    EXPECT_EQ(text.find("0.100000"), std::string::npos) << text;
    auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["format"], "rotorfire-settings");
    EXPECT_EQ(doc["version"], 1);
    // An entry is an object whose one member names the type. The whole object is compared, so an
    // extra member would fail as well.
    EXPECT_EQ(doc["values"]["SoundOn"], nlohmann::json({{"string", "True"}}));
    EXPECT_EQ(doc["values"]["levelno"], nlohmann::json({{"int", 2}}));
    EXPECT_EQ(doc["values"]["x"]["float"].dump(), "0.1");
}

TEST_F(SettingsRoundTrip, InvalidUtf8IsStoredReplacedAndStillSaves) {
    SettingsStore store(file());
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte sequence that the string cuts
    // off. Both become the replacement character, ef bf bd.
    store.SetString("bad\xff", "value \xc3");
    // One call with a bad key and a bad value leaves two warnings.
    EXPECT_EQ(logged(host::LogLevel::Warning).size(), 2u);
    EXPECT_EQ(store.GetString("bad\xff"), "value \xef\xbf\xbd"); // looked up the same way it was stored
    ASSERT_TRUE(store.Save());

    SettingsStore loaded(file());
    // The file holds the replaced key, so a new store finds the entry under the replacement
    // character.
    EXPECT_EQ(loaded.GetString("bad\xef\xbf\xbd"), "value \xef\xbf\xbd");
}

// A key holds one type; reading it as another, or reading an absent key, gives the default.
class SettingsTypes : public StorageTest {
protected:
    // Expects the caller to have stored int 5 under "i", float 2.5 under "f" and the string "5"
    // under "s". It runs on the filling store and on a reloaded one, so both must answer alike.
    void check(const SettingsStore& s) {
        EXPECT_EQ(s.GetInt("i"), 5);
        // No conversion takes place: int 5 is not read as 5.0, and below the string "5" is not
        // parsed as a number.
        EXPECT_EQ(s.GetFloat("i", 9.5f), 9.5f);
        EXPECT_EQ(s.GetString("i", "d"), "d");

        EXPECT_EQ(s.GetFloat("f"), 2.5f);
        EXPECT_EQ(s.GetInt("f", 7), 7);
        EXPECT_EQ(s.GetString("f"), "");

        EXPECT_EQ(s.GetString("s"), "5");
        EXPECT_EQ(s.GetInt("s", 3), 3);
        EXPECT_EQ(s.GetFloat("s"), 0.0f);

        EXPECT_FALSE(s.HasKey("absent"));
        EXPECT_EQ(s.GetInt("absent"), 0);
        EXPECT_EQ(s.GetInt("absent", -4), -4);
        EXPECT_EQ(s.GetFloat("absent"), 0.0f);
        EXPECT_EQ(s.GetFloat("absent", 1.25f), 1.25f);
        EXPECT_EQ(s.GetString("absent"), "");
        EXPECT_EQ(s.GetString("absent", "fallback"), "fallback");
    }
};

TEST_F(SettingsTypes, WrongTypeOrAbsentGivesDefaultInMemoryAndAfterLoad) {
    SettingsStore store(file());
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "5");
    check(store);
    ASSERT_TRUE(store.Save());
    check(SettingsStore(file()));
}

// One key passes through int, string and float. After each change the former type must read as
// absent, and the reloaded store must know just the last one.
TEST_F(SettingsTypes, SettingAnotherTypeReplacesTheKey) {
    SettingsStore store(file());
    store.SetInt("k", 1);
    store.SetString("k", "now text");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "now text");
    store.SetFloat("k", 0.75f);
    EXPECT_EQ(store.GetString("k", "gone"), "gone");
    ASSERT_TRUE(store.Save());

    SettingsStore loaded(file());
    EXPECT_EQ(loaded.GetFloat("k"), 0.75f);
    EXPECT_EQ(loaded.GetInt("k", -1), -1);
    EXPECT_EQ(loaded.GetString("k", "gone"), "gone");
}

class SettingsSaving : public StorageTest {};

TEST_F(SettingsSaving, FlushWritesOnlyWhenThereAreUnsavedChanges) {
    int writes = 0;
    SettingsStore store(file());
    // Counts file writes by the step that opens the temporary file; the bool adds 0 or 1. The hook
    // holds a reference to writes, which is declared before the store and so outlives it.
    store.setSaveStepHook([&](host::SaveStep step) { writes += step == host::SaveStep::OpenTemp; });

    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(writes, 0);
    // A flush with nothing to save must not even create the file.
    EXPECT_FALSE(fs::exists(file()));

    store.SetInt("a", 1);
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(store.dirty());
    // True here means that nothing is left unsaved, not that a write took place.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(writes, 1);

    store.SetInt("a", 1); // the same value again
    store.DeleteKey("never set");
    EXPECT_FALSE(store.dirty());

    EXPECT_TRUE(store.Save()); // Save writes even without changes
    EXPECT_EQ(writes, 2);
    store.SetFloat("a", 1.0f); // same number, another type
    EXPECT_TRUE(store.dirty());
}

// Without a path, Save still succeeds and clears the dirty flag, but leaves no settings_save
// event.
TEST_F(SettingsSaving, MemoryOnlyStoreSavesWithoutAFile) {
    SettingsStore store;
    EXPECT_FALSE(store.file().has_value());
    store.SetString("k", "v");
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_TRUE(host::trace::capturedOf("settings_save").empty());
}

TEST_F(SettingsSaving, WritesAndSavesAreTraced) {
    SettingsStore store(file());
    store.SetInt("i", 3);
    store.SetFloat("f", 0.5f);
    store.SetString("s", "text");
    store.DeleteKey("i");
    store.DeleteAll();
    ASSERT_TRUE(store.Save());

    auto writes = host::trace::capturedOf("settings_write");
    // Three sets, one DeleteKey and two removals by DeleteAll make six; "i" is already gone by
    // then and is not reported twice.
    ASSERT_EQ(writes.size(), 6u);
    auto expect = [&](std::size_t n, const char* key, const char* type, const nlohmann::json& value) {
        EXPECT_EQ(writes[n]["key"], key) << n;
        EXPECT_EQ(writes[n]["type"], type) << n;
        EXPECT_EQ(writes[n]["value"], value) << n;
    };
    expect(0, "i", "int", 3);
    // 0.5 is exact in binary, so the float and the double literal compare equal.
    expect(1, "f", "float", 0.5);
    expect(2, "s", "string", "text");
    expect(3, "i", "deleted", nullptr);
    expect(4, "f", "deleted", nullptr); // DeleteAll reports every key it removes
    expect(5, "s", "deleted", nullptr);

    auto saves = host::trace::capturedOf("settings_save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["path"], file().string());
}

} // namespace
