/*
 * Loads damaged settings files and checks what the SettingsStore makes of them. Damage to the
 * document as a whole moves the file to a ".damaged" name and leaves the store empty, with one
 * warning. A bad single entry costs only that entry and a warning of its own, and the file stays
 * where it is. An absent file is neither: it gives an empty store and no log line.
 */
#include "host/storage/settings_store.h"

#include "tests/host/storage/storage_test_support.h"

namespace {
using namespace storagetest;
using host::SettingsStore;

const std::string kGoodFile = R"({"format":"rotorfire-settings","version":1,"values":{
    "levelno":{"int":2},"volume":{"float":0.5},"SoundOn":{"string":"True"}}})";

struct DamagedCase {
    const char* name;
    std::string contents;
    const char* reason; // part of the warning
};

// Several cases still contain a readable levelno of 2, so a reader that went on after noticing the
// damage would be caught by the HasKey checks.
std::vector<DamagedCase> damagedCases() {
    return {
        {"garbage", "levelno=2\nSoundOn=True\n", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"truncated", kGoodFile.substr(0, kGoodFile.size() / 2), "not valid JSON"},
        {"not_utf8",
         R"({"format":"rotorfire-settings","version":1,"values":{"a":{"string":")"
         "\xff\xfe"
         R"("}}})",
         "not valid JSON"},
        {"root_is_array", R"([{"levelno":{"int":2}}])", "not a JSON object"},
        {"wrong_marker", R"({"format":"someone-else","version":1,"values":{"levelno":{"int":2}}})",
         "not a settings file"},
        {"no_marker", R"({"version":1,"values":{"levelno":{"int":2}}})", "not a settings file"},
        {"newer_version", R"({"format":"rotorfire-settings","version":2,"values":{"levelno":{"int":2}}})",
         "unsupported version (2)"},
        {"version_as_text", R"({"format":"rotorfire-settings","version":"1","values":{"levelno":{"int":2}}})",
         "unsupported version"},
        {"values_is_array", R"({"format":"rotorfire-settings","version":1,"values":[{"levelno":{"int":2}}]})",
         "no \"values\" object"},
        {"no_values", R"({"format":"rotorfire-settings","version":1})", "no \"values\" object"},
        // Numbers no double holds abort a reader that catches only syntax errors.
        {"number_beyond_double",
         R"({"format":"rotorfire-settings","version":1,"values":{"x":{"float":1e400}}})", "not valid JSON"},
        {"bare_huge_number", "1e400", "not valid JSON"},
        // Dumping this value into the warning would recurse 100,000 deep.
        {"version_nested_deep",
         R"({"format":"rotorfire-settings","version":)" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         "nested deeper than"},
        {"version_is_a_long_list",
         [] {
             std::string list = R"({"format":"rotorfire-settings","version":[)";
             // 10,000 elements here and the last one added below make the 10001 in the expected
             // reason; the warning gives the length instead of the elements.
             for (int i = 0; i < 10000; ++i)
                 list += "1,";
             return list + "1]}";
         }(),
         "unsupported version (a list of 10001)"},
        // A valid document, only too big.
        {"over_size_limit", kGoodFile + std::string(host::kMaxSettingsFileBytes, ' '),
         "larger than the 4 MiB limit"},
    };
}

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// StorageTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class DamagedSettingsFile : public StorageTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsFile, IsSetAsideWithOneWarningAndDefaultsUsed) {
    const DamagedCase& c = GetParam();
    fs::path aside = file();
    // Appends to the file name without a separator, giving settings.json.damaged beside the
    // original.
    aside += ".damaged";
    writeText(file(), c.contents);
    // An older set-aside file is in the way on purpose, so that the move has to replace it.
    writeText(aside, "an older damaged file");

    SettingsStore store(file());
    EXPECT_FALSE(store.HasKey("levelno"));
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(store.HasKey("SoundOn"));
    EXPECT_EQ(store.GetInt("levelno", 1), 1);
    // Falling back to defaults is not a change that needs saving.
    EXPECT_FALSE(store.dirty());

    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readText(aside), c.contents) << "the damaged file is kept as it was, replacing the older one";

    auto warnings = logged(host::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file().string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    // The deeply nested version alone is 200,000 characters long, so a warning that quoted the
    // value in full would fail here.
    EXPECT_LT(warnings[0].size(), 600u) << "the warning quotes at most a few words of the file";

    // The store carries on normally: a save writes a good file again.
    store.SetInt("levelno", 3);
    ASSERT_TRUE(store.Save());
    // Drops the warning from the first load, so that the last check sees only what the reload
    // logs.
    host::log::clearCaptured();
    EXPECT_EQ(SettingsStore(file()).GetInt("levelno"), 3);
    EXPECT_TRUE(logged(host::LogLevel::Warning).empty());
}

INSTANTIATE_TEST_SUITE_P(Contents, DamagedSettingsFile, testing::ValuesIn(damagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingsFileEntries : public StorageTest {};

TEST_F(SettingsFileEntries, BadEntriesAreSkippedOneWarningEachAndTheRestKept) {
    struct Bad {
        const char* key;
        const char* entry;
    };
    // The numeric entries lie just outside what fits: -2147483649 is one below the smallest int,
    // and 3.4028236e38 is a valid double that becomes infinity when rounded to float. two_types is
    // refused although each half would be valid alone.
    const std::vector<Bad> bad = {
        {"int_as_text", R"({"int":"7"})"},
        {"int_too_big", R"({"int":3000000000})"},
        {"int_too_small", R"({"int":-2147483649})"},
        {"int_fraction", R"({"int":1.5})"},
        {"float_as_text", R"({"float":"fast"})"},
        {"float_too_big", R"({"float":1e39})"},
        {"float_rounds_to_infinity", R"({"float":3.4028236e38})"},
        {"float_null", R"({"float":null})"},
        {"string_as_number", R"({"string":5})"},
        {"two_types", R"({"int":1,"string":"1"})"},
        {"no_type", R"({})"},
        {"bare_number", R"(3)"},
        {"unknown_type", R"({"bool":true})"},
        {"line\nbreak", R"({"int":[1]})"},
    };
    // Good values at the edge of the range, which must not be refused along with the bad ones:
    // -3.4028235e38 still rounds to the lowest finite float. JSON has no infinity, so it is
    // written as the string "-inf".
    std::string values =
        R"("good_int":{"int":-7},"good_float":{"float":2.5},"whole_float":{"float":3},)"
        R"("good_string":{"string":"hi"},"good_inf":{"float":"-inf"},"good_max":{"int":2147483647},)"
        R"("good_float_max":{"float":-3.4028235e38})";
    // The key goes through dump() so that the newline in "line\nbreak" is escaped; the entry is
    // JSON text already and is added as it is.
    for (const auto& b : bad)
        values += "," + nlohmann::json(b.key).dump() + ":" + b.entry;
    writeText(file(), R"({"format":"rotorfire-settings","version":1,"values":{)" + values + "}}");

    SettingsStore store(file());
    EXPECT_EQ(store.GetInt("good_int"), -7);
    EXPECT_EQ(store.GetFloat("good_float"), 2.5f);
    EXPECT_EQ(store.GetFloat("whole_float"), 3.0f);
    EXPECT_EQ(store.GetString("good_string"), "hi");
    EXPECT_EQ(store.GetFloat("good_inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetInt("good_max"), 2147483647);
    EXPECT_EQ(store.GetFloat("good_float_max"), std::numeric_limits<float>::lowest());

    auto warnings = logged(host::LogLevel::Warning);
    // Equal totals, together with exactly one mention of each key below, mean that every warning
    // belongs to one bad entry.
    EXPECT_EQ(warnings.size(), bad.size());
    for (const auto& b : bad) {
        EXPECT_FALSE(store.HasKey(b.key)) << b.key;
        // The key is searched for with its quotes and escapes, so it cannot match inside a longer
        // key and the newline one is found in its one-line form.
        std::string quotedKey = nlohmann::json(b.key).dump();
        int mentions = 0;
        for (const auto& w : warnings) {
            EXPECT_EQ(w.find('\n'), std::string::npos) << w;
            // The comparison adds 1 for a warning that contains the key and 0 otherwise.
            mentions += w.find(quotedKey) != std::string::npos;
        }
        EXPECT_EQ(mentions, 1) << "one warning for " << quotedKey;
    }
    EXPECT_TRUE(fs::exists(file())) << "a file with some good entries is not set aside";
    EXPECT_FALSE(fs::exists(fs::path(file()) += ".damaged"));
}

TEST_F(SettingsFileEntries, AbsentFileStartsEmptyWithoutWarnings) {
    SettingsStore store(file());
    EXPECT_FALSE(store.HasKey("anything"));
    EXPECT_TRUE(host::log::captured().empty());
    EXPECT_TRUE(namesIn(dir).empty()) << "loading creates nothing";
}

} // namespace
