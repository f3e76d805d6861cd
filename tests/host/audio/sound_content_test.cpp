/*
 * Checks the two ways a sound can be made, by rendering a JSON recipe and by decoding WAV bytes,
 * and then how a sound is found by name. The game's own recipes are held to length and loudness
 * limits, small recipes built in place test determinism, note sequences and error reports, and WAV
 * files are assembled in memory byte by byte. Problems are gathered in a ContentDiagnostics, so a
 * test can read both the returned clip and the errors recorded beside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "host/audio/audio_install.h"
#include "host/audio/sound_assets.h"
#include "host/audio/sound_recipe.h"
#include "host/audio/wav_reader.h"
#include "host/core/world.h"
#include "host/scene/assets.h"

namespace {

using host::ContentDiagnostics;

// Walks the interleaved samples with one flat index: with two channels, i = 5 is frame 2, channel
// 1. An empty clip gives 0.
float peakOf(const host::AudioClip& c) {
    float p = 0;
    for (int i = 0; i < c.samples * c.channels; ++i)
        p = std::max(p, std::fabs(c.sample(i / c.channels, i % c.channels)));
    return p;
}

// ---- the game's recipes

struct RecipeCase {
    // Doubles as the test's name suffix, so it may hold letters, digits and underscores only.
    const char* name;
    float minLength, maxLength;
};

class GameSoundTest : public testing::TestWithParam<RecipeCase> {};

TEST_P(GameSoundTest, RendersCleanlyAudiblyAndWithinRange) {
    ContentDiagnostics diag;
    auto clip = host::loadSound(GetParam().name, diag);
    ASSERT_TRUE(clip);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(diag.ok()) << diag.errors().front().describe();
    EXPECT_EQ(clip->name, GetParam().name);
    EXPECT_EQ(clip->frequency, 48000);
    EXPECT_GE(clip->length, GetParam().minLength);
    EXPECT_LE(clip->length, GetParam().maxLength);
    float p = peakOf(*clip);
    EXPECT_GT(p, 0.2f) << "audible";
    EXPECT_LE(p, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, GameSoundTest,
    testing::Values(RecipeCase{"gunshot", 0.2f, 0.6f}, RecipeCase{"rifle_shot", 0.3f, 1.0f},
                    RecipeCase{"explosion", 1.0f, 3.0f}, RecipeCase{"rotor_loop", 1.0f, 1.0f},
                    RecipeCase{"click", 0.02f, 0.1f}, RecipeCase{"reload", 0.4f, 1.0f},
                    RecipeCase{"footstep", 0.1f, 0.3f}, RecipeCase{"radio_voice", 1.0f, 1.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundRecipe, RotorLoopJoinsWithoutAClick) {
    ContentDiagnostics diag;
    auto rotor = host::loadSound("rotor_loop", diag);
    ASSERT_TRUE(rotor);
    // The step across the seam is no bigger than the steps the sound takes anyway.
    const int n = rotor->samples;
    auto d = [&](int frame) { return rotor->sample(frame, 0); };
    float largestStep = 0;
    for (int i = 1; i < n; ++i)
        largestStep = std::max(largestStep, std::fabs(d(i) - d(i - 1)));
    // When the clip loops, the last frame is followed by the first, so this is the step heard at
    // the seam.
    EXPECT_LE(std::fabs(d(0) - d(n - 1)), largestStep);
    // A silent clip has steps of 0 everywhere and would pass the check above without proving
    // anything.
    EXPECT_GT(largestStep, 0.0f);
}

TEST(SoundRecipe, SameRecipeRendersTheSameSamples) {
    nlohmann::json recipe = {{"seed", 9}, {"layers", {{{"wave", "noise"}, {"duration", 0.05}}}}};
    ContentDiagnostics diag;
    auto a = host::renderSoundRecipe("n", recipe, "x.json", diag);
    auto b = host::renderSoundRecipe("n", recipe, "x.json", diag);
    // Only the seed changes, so different samples show that the noise is drawn from it.
    recipe["seed"] = 10;
    auto c = host::renderSoundRecipe("n", recipe, "x.json", diag);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->data(), b->data());
    EXPECT_NE(a->data(), c->data());
}

TEST(SoundRecipe, ToneSequenceLastsAsLongAsItsNotes) {
    // The three parts fill 0 to 0.1 s, 0.1 to 0.15 s and 0.15 to 0.35 s. The probe at 0.12 s falls
    // in the rest and the one at 0.25 s in the last note.
    nlohmann::json recipe = {{"layers",
                              {{{"wave", "square"},
                                {"notes",
                                 {{{"frequency", 300}, {"duration", 0.1}},
                                  {{"rest", 0.05}},
                                  {{"frequency", 200}, {"duration", 0.2}}}}}}}};
    ContentDiagnostics diag;
    auto clip = host::renderSoundRecipe("voice", recipe, "voice.json", diag);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(diag.ok());
    EXPECT_NEAR(clip->length, 0.35f, 1e-3);
    EXPECT_EQ(clip->sample(int(0.12 * 48000), 0), 0.0f) << "a rest is silent";
    EXPECT_GT(std::fabs(clip->sample(int(0.25 * 48000), 0)), 0.5f);
}

// One broken recipe: path is the JSON pointer to the value at fault, and stillMade says whether a
// clip is returned despite the error.
struct FaultCase {
    const char* what;
    nlohmann::json recipe;
    std::string path;
    bool stillMade;
};

class SoundRecipeFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SoundRecipeFault, NamesFileAndPath) {
    ContentDiagnostics diag;
    diag.setLogging(false);
    auto clip = host::renderSoundRecipe("bad", GetParam().recipe, "content/sounds/bad.json", diag);
    ASSERT_FALSE(diag.ok());
    EXPECT_EQ(diag.errors()[0].file, "content/sounds/bad.json");
    EXPECT_EQ(diag.errors()[0].path, GetParam().path);
    EXPECT_EQ(clip != nullptr, GetParam().stillMade);
}

// A fault inside a layer is reported and a clip is still made, even when that layer is the only
// one. No clip comes back when the layers are missing or when the only layer's single note is not
// an object. 30000 Hz is too high because it exceeds half of the 48000 Hz render rate.
INSTANTIATE_TEST_SUITE_P(
    Faults, SoundRecipeFault,
    testing::Values(FaultCase{"NoLayers", {{"gain", 1}}, "/layers", false},
                    FaultCase{"UnknownWave",
                              {{"layers", {{{"wave", "laser"}, {"duration", 0.1}}}}},
                              "/layers/0/wave",
                              true},
                    FaultCase{"MissingDuration",
                              {{"layers", {{{"wave", "sine"}}, {{"duration", 0.1}}}}},
                              "/layers/0/duration",
                              true},
                    FaultCase{"FrequencyAboveNyquist",
                              {{"layers", {{{"frequency", 30000}, {"duration", 0.1}}}}},
                              "/layers/0/frequency",
                              true},
                    FaultCase{"BadFilter",
                              {{"layers", {{{"duration", 0.1}, {"filter", {{"type", "comb"}}}}}}},
                              "/layers/0/filter/type",
                              true},
                    FaultCase{"BadNote", {{"layers", {{{"notes", {7}}}}}}, "/layers/0/notes/0", false}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- WAV files

std::vector<uint8_t> wavBytes(uint16_t format, uint16_t channels, uint16_t bits,
                              const std::vector<uint8_t>& data) {
    // Integers are copied in the machine's own byte order, which matches the format's
    // little-endian fields on a little-endian host.
    std::vector<uint8_t> b;
    auto put = [&](const void* p, size_t n) { b.insert(b.end(), (const uint8_t*)p, (const uint8_t*)p + n); };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    u32(uint32_t(36 + data.size()));
    put("WAVE", 4);
    put("LIST", 4); // a chunk the reader must skip
    u32(2);
    u16(0);
    put("fmt ", 4);
    u32(16);
    u16(format);
    u16(channels);
    u32(22050);
    u32(22050u * channels * bits / 8);
    u16(uint16_t(channels * bits / 8));
    u16(bits);
    put("data", 4);
    u32(uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(WavReader, DecodesSixteenBitStereo) {
    std::vector<int16_t> s = {16384, -32768, 0, 32767};
    std::vector<uint8_t> data(s.size() * 2);
    std::memcpy(data.data(), s.data(), data.size());
    host::WavData wav;
    std::string error;
    ASSERT_TRUE(host::decodeWav(wavBytes(1, 2, 16, data), wav, error)) << error;
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.frequency, 22050);
    ASSERT_EQ(wav.interleaved.size(), 4u);
    // Sixteen-bit values are scaled by 1/32768, so 16384 gives 0.5 and -32768 gives -1, while
    // 32767 gives 0.99997 and needs a tolerance.
    EXPECT_FLOAT_EQ(wav.interleaved[0], 0.5f);
    EXPECT_FLOAT_EQ(wav.interleaved[1], -1.0f);
    EXPECT_NEAR(wav.interleaved[3], 1.0f, 1e-4);
}

TEST(WavReader, DecodesEightBitAndFloat) {
    host::WavData wav;
    std::string error;
    // Eight-bit samples are unsigned with silence at 128: (192 - 128) / 128 = 0.5.
    ASSERT_TRUE(host::decodeWav(wavBytes(1, 1, 8, {128, 0, 192}), wav, error));
    EXPECT_EQ(wav.interleaved, (std::vector<float>{0.0f, -1.0f, 0.5f}));
    float f[2] = {0.25f, -0.75f};
    std::vector<uint8_t> data(8);
    std::memcpy(data.data(), f, 8);
    // wav still holds the earlier result; the exact comparison below fails if the decoder appends
    // to it instead of replacing it.
    ASSERT_TRUE(host::decodeWav(wavBytes(3, 1, 32, data), wav, error));
    EXPECT_EQ(wav.interleaved, (std::vector<float>{0.25f, -0.75f}));
}

TEST(WavReader, RefusesWhatItCannotRead) {
    host::WavData wav;
    std::string error;
    EXPECT_FALSE(host::decodeWav({'n', 'o', 'p', 'e'}, wav, error));
    EXPECT_NE(error.find("RIFF"), std::string::npos);
    EXPECT_FALSE(host::decodeWav(wavBytes(2, 1, 4, {1, 2}), wav, error)); // ADPCM
    EXPECT_NE(error.find("format 2"), std::string::npos);
    auto noData = wavBytes(1, 1, 16, {});
    // With no payload, the file ends in the 8-byte header of the data chunk, so this cut removes
    // the whole chunk.
    noData.resize(noData.size() - 8);
    EXPECT_FALSE(host::decodeWav(noData, wav, error));
}

// ---- sounds by name through the asset registry

class SoundAssetTest : public testing::Test {
protected:
    void SetUp() override {
        host::registerAudioTypes();
        dir = std::filesystem::temp_directory_path() / ("rotorfire_sounds_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sounds");
        previous = host::contentRoot();
        host::setContentRoot(dir);
    }
    void TearDown() override {
        host::setContentRoot(previous);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, previous;
};

TEST_F(SoundAssetTest, WavFileWinsOverARecipeOfTheSameName) {
    // 2205 samples at 22050 Hz last 0.1 s and 8192 / 32768 = 0.25, while the recipe of the same
    // name asks for 3 s, so length and level tell which file was used.
    std::vector<int16_t> s(2205, 8192);
    std::vector<uint8_t> data(s.size() * 2);
    std::memcpy(data.data(), s.data(), data.size());
    auto bytes = wavBytes(1, 1, 16, data);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "sounds" / "beep.wav", std::ios::binary)
        .write((const char*)bytes.data(), long(bytes.size()));
    std::ofstream(dir / "sounds" / "beep.json") << R"({"layers": [{"duration": 3}]})";
    host::World world;
    ContentDiagnostics diag;
    auto clip = world.service<host::AssetRegistry>().get<host::AudioClip>("beep", diag);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.1f, 1e-4);
    EXPECT_EQ(clip->frequency, 22050);
    EXPECT_FLOAT_EQ(clip->sample(0, 0), 0.25f);
}

TEST_F(SoundAssetTest, MissingSoundIsReportedNotFatal) {
    ContentDiagnostics diag;
    diag.setLogging(false);
    EXPECT_FALSE(host::loadSound("nothing_here", diag));
    ASSERT_EQ(diag.errors().size(), 1u);
    EXPECT_NE(diag.errors()[0].message.find("nothing_here"), std::string::npos);
    EXPECT_FALSE(host::loadSound("../escape", diag));
}

} // namespace
