/*
 * Loads one small noise-and-sine recipe through loadSound and checks that rendering leaves a
 * single cache entry, that a second load returns identical samples, and that a damaged entry does
 * not spoil the next load. The fixture points the content root and the cache at a private
 * temporary folder and puts both back afterwards.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/audio/audio_clip.h"
#include "host/audio/sound_assets.h"
#include "host/scene/baked_cache.h"
#include "host/scene/content_file.h"

namespace {

namespace fs = std::filesystem;

class SoundCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        root = fs::temp_directory_path() / ("rotorfire-soundcache-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "content" / "sounds");
        previous = host::contentRoot();
        host::setContentRoot(root / "content");
        host::setBakedCacheDir(root / "cache");
        std::ofstream(root / "content" / "sounds" / "zap.json")
            << R"({"seed": 3, "layers": [{"wave": "noise", "duration": 0.05}, {"wave": "sine", "frequency": 440, "duration": 0.1}]})";
    }
    void TearDown() override {
        host::setContentRoot(previous);
        host::resetBakedCacheDir();
        fs::remove_all(root);
    }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        // With the error code, a missing folder gives an empty list instead of throwing.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(root / "cache" / "sounds", ec))
            out.push_back(e.path());
        return out;
    }
    fs::path root, previous;
};

TEST_F(SoundCache, SecondLoadGivesTheSameSamplesFromTheCache) {
    host::ContentDiagnostics diag;
    auto rendered = host::loadSound("zap", diag);
    ASSERT_TRUE(rendered);
    ASSERT_EQ(entries().size(), 1u);
    auto cached = host::loadSound("zap", diag);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->data(), rendered->data()); // guard frames included
    EXPECT_EQ(cached->frequency, rendered->frequency);
    EXPECT_FLOAT_EQ(cached->length, rendered->length);
    EXPECT_TRUE(diag.ok());
}

TEST_F(SoundCache, DamagedEntryIsRenderedAgain) {
    host::ContentDiagnostics diag;
    auto rendered = host::loadSound("zap", diag);
    ASSERT_EQ(entries().size(), 1u);
    // Cutting the entry to 30 bytes leaves a file that exists but cannot hold the samples.
    fs::resize_file(entries()[0], 30);
    auto again = host::loadSound("zap", diag);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->data(), rendered->data());
}

} // namespace
