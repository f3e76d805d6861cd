/*
 * Checks the disk cache behind texture loading: a recipe or picture file is turned into pixels
 * once, stored, and read back by name and content key until the source changes. Damaged entries
 * and faulty sources must fall back to painting or to a reported fault, never to wrong pixels.
 * Later tests let a texture drop its pixels from memory and fetch them from its cache entry, also
 * across an upload to the GPU. Content root and cache folder are settings of the whole process, so
 * the fixture points them at a folder of its own and puts them back afterwards.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/core/log.h"
#include "host/render/gl_cache.h"
#include "host/render/gl_context.h"

#include "host/render/png_io.h"
#include "host/render/texture.h"
#include "host/render/texture_assets.h"
#include "host/render/texture_cache.h"
#include "host/scene/baked_cache.h"
#include "host/scene/content_file.h"

namespace {

namespace fs = std::filesystem;

class TextureCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders. An
        // ended run may have left a folder under the same id, so it is cleared first.
        root = fs::temp_directory_path() / ("rotorfire-texcache-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "content" / "textures");
        // Has to be read before the next line replaces it, or TearDown would restore the temporary
        // root.
        previous = host::contentRoot();
        host::setContentRoot(root / "content");
        host::setBakedCacheDir(root / "cache");
    }
    void TearDown() override {
        host::setContentRoot(previous);
        host::resetBakedCacheDir();
        fs::remove_all(root);
    }
    void writeRecipe(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before a load follows. An earlier recipe is replaced.
        std::ofstream(root / "content" / "textures" / "badge.json") << text;
    }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        std::error_code ec;
        // The error code makes a cache folder that does not exist yet an empty list instead of an
        // exception. The order of entries is unspecified, so tests take entries()[0] only after
        // asserting that there is exactly one.
        for (auto& e : fs::directory_iterator(root / "cache" / "textures", ec))
            out.push_back(e.path());
        return out;
    }
    std::shared_ptr<host::Texture> load(host::ContentDiagnostics& diag) {
        return host::loadTexture("badge", diag);
    }

    fs::path root, previous;
};

// Used both as the file's text and as the input of recipeKey, so the two must stay the same to the
// byte. The red circle covers the middle of the 32 x 16 picture, which is why (16, 8) is a point
// where red is expected.
const char* kRed = R"({"width": 32, "height": 16, "layers": [{"type": "fill", "color": [0.2, 0.3, 0.1, 1]},
    {"type": "circle", "radius": 0.3, "color": [1, 0, 0, 1]}]})";

TEST_F(TextureCache, SecondLoadReadsTheSamePixelsBack) {
    host::ContentDiagnostics diag;
    writeRecipe(kRed);
    auto painted = load(diag);
    ASSERT_TRUE(painted);
    ASSERT_EQ(entries().size(), 1u);
    // Make painting impossible: only the cache can give the picture now.
    auto cached = host::readCachedTexture("badge", host::recipeKey(kRed));
    // This call gets only a name and a key, no recipe, so a result proves that the load above
    // stored its picture.
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->width(), 32);
    EXPECT_EQ(cached->pixels(), painted->pixels());
    auto again = load(diag);
    EXPECT_EQ(again->pixels(), painted->pixels());
    EXPECT_EQ(again->name, "badge");
    EXPECT_TRUE(diag.ok());
}

TEST_F(TextureCache, ChangedRecipeIsPaintedAfresh) {
    host::ContentDiagnostics diag;
    writeRecipe(kRed);
    auto red = load(diag);
    // The name and size stay the same; only the recipe's text, and with it the key, tells the two
    // pictures apart.
    writeRecipe(R"({"width": 32, "height": 16, "layers": [{"type": "fill", "color": [0, 0, 1, 1]}]})");
    auto blue = load(diag);
    ASSERT_TRUE(red && blue);
    EXPECT_NE(red->pixels(), blue->pixels());
    EXPECT_GT(blue->GetPixel(1, 1).b, 0.9f);
}

TEST_F(TextureCache, DamagedEntryIsIgnored) {
    host::ContentDiagnostics diag;
    writeRecipe(kRed);
    auto painted = load(diag);
    ASSERT_EQ(entries().size(), 1u);
    // The name and key still match, so the entry is found; the load has to notice that the data is
    // short and paint again.
    fs::resize_file(entries()[0], 20); // cut short
    auto again = load(diag);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels(), painted->pixels());
}

TEST_F(TextureCache, EntryWithAChangedPixelIsPaintedAgain) {
    host::ContentDiagnostics diag;
    writeRecipe(kRed);
    auto painted = load(diag);
    ASSERT_EQ(entries().size(), 1u);
    const auto file = entries()[0];
    // Opening for both reading and writing keeps the rest of the file, so its length stays right
    // and only the content can give the change away.
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(std::streamoff(fs::file_size(file) - 5)); // a pixel near the end, not the header
    // The fill's channels are about 51, 77, 26 and 255, so a byte of 90 differs from whichever one
    // it replaces.
    io.put('\x5a');
    // Closing flushes the byte to disk; the read below would otherwise still find the old entry.
    io.close();
    // Asked directly, because a load hides the rejection by painting the same pixels again.
    EXPECT_FALSE(host::readCachedTexture("badge", host::recipeKey(kRed)));
    auto again = load(diag);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels(), painted->pixels());
    EXPECT_TRUE(diag.ok());
}

// A picture file is decoded once and read back from the cache after; a changed file is decoded
// afresh, and a file that is no picture is still reported.
TEST_F(TextureCache, PictureFilesAreDecodedOnceUntilTheyChange) {
    const fs::path file = root / "content" / "textures" / "photo.png";
    host::Texture picture(4, 2);
    picture.SetPixel(1, 1, host::Color(1, 0, 0, 1));
    ASSERT_TRUE(host::writePng(picture, file.string()));
    host::ContentDiagnostics diag;
    auto first = host::loadTexture("photo", diag);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixels(), picture.pixels());
    ASSERT_EQ(entries().size(), 1u);
    auto again = host::loadTexture("photo", diag);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels(), picture.pixels());
    EXPECT_EQ(again->name, "photo");

    // The new picture has the same size and name as the old one, so neither can be what reveals
    // the change.
    picture.SetPixel(2, 0, host::Color(0, 0, 1, 1));
    ASSERT_TRUE(host::writePng(picture, file.string()));
    auto changed = host::loadTexture("photo", diag);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->pixels(), picture.pixels()) << "the new file's pixels, not the kept ones";
    EXPECT_TRUE(diag.ok());

    std::ofstream(file, std::ios::trunc) << "not a picture";
    // A separate collector, since the first one has to stay free of faults up to here. Logging is
    // off because the fault is expected.
    host::ContentDiagnostics bad;
    bad.setLogging(false);
    // The good picture decoded earlier must not be served in place of the broken file.
    EXPECT_FALSE(host::loadTexture("photo", bad));
    EXPECT_FALSE(bad.ok());
}

TEST_F(TextureCache, RecipeWithFaultsIsNotKeptSoItsFaultsShowEveryTime) {
    writeRecipe(R"({"width": 8, "height": 8, "layers": [{"type": "sparkle"}]})");
    // The second round is the one that matters: had the first load stored its result, this one
    // would read it back and report nothing.
    for (int i = 0; i < 2; ++i) {
        host::ContentDiagnostics diag;
        diag.setLogging(false);
        load(diag);
        EXPECT_FALSE(diag.ok()) << "load " << i;
    }
    EXPECT_TRUE(entries().empty());
}

// Filling the cache ahead on a few threads: clean recipes are painted once, with the same pixels
// a load paints; a recipe with a picture file beside it and a faulty recipe are left alone.
TEST_F(TextureCache, BakingAheadPaintsEachCleanRecipeOnceWithTheLoadsPixels) {
    const fs::path dir = root / "content" / "textures";
    fs::create_directories(dir / "ui");
    writeRecipe(kRed);
    // A recipe in a subfolder is named by its path, here ui/dot.
    std::ofstream(dir / "ui" / "dot.json") << R"({"width": 8, "height": 8, "layers": [{"type": "circle"}]})";
    std::ofstream(dir / "broken.json") << R"({"width": 8, "layers": [{"type": "spiral"}]})";
    std::ofstream(dir / "photo.json") << R"({"width": 8, "height": 8})";
    std::ofstream(dir / "photo.png") << "a picture file stands in for the recipe";
    for (int threads : {1, 3}) {
        // Each thread count starts from an empty cache; otherwise the second round would find
        // everything there and bake 0.
        fs::remove_all(root / "cache");
        EXPECT_EQ(host::bakeTextureRecipes(threads), 2u) << threads << " threads: badge and ui/dot";
        EXPECT_EQ(entries().size(), 2u) << "badge and ui/dot, nothing for the broken or covered ones";
        EXPECT_EQ(host::bakeTextureRecipes(threads), 0u) << "all there already";
    }
    host::ContentDiagnostics diag;
    // Painted directly from the parsed recipe, past the cache, to compare with the entry left by
    // the three-thread round.
    auto painted = host::paintTextureRecipe(nlohmann::json::parse(kRed), "badge", diag);
    auto cached = host::readCachedTexture("badge", host::recipeKey(kRed));
    ASSERT_TRUE(painted && cached);
    EXPECT_EQ(cached->pixels(), painted->pixels());
    // No value switches the cache off altogether; TearDown brings the default folder back.
    host::setBakedCacheDir(std::nullopt);
    EXPECT_EQ(host::bakeTextureRecipes(2), 0u) << "no cache folder: nothing to fill";
}

// The same recipe under two names (an old name kept for a menu) is painted once and stored
// under both, each readable with its own pixels.
TEST_F(TextureCache, BakingAheadStoresACopiedRecipeUnderEveryName) {
    const fs::path dir = root / "content" / "textures";
    fs::create_directories(dir / "ui");
    writeRecipe(kRed);
    std::ofstream(dir / "ui" / "badge_copy.json") << kRed;
    // The count is of entries stored, not of paintings: one picture under two names gives 2.
    EXPECT_EQ(host::bakeTextureRecipes(2), 2u);
    const uint64_t key = host::recipeKey(kRed);
    auto first = host::readCachedTexture("badge", key), copy = host::readCachedTexture("ui/badge_copy", key);
    ASSERT_TRUE(first && copy);
    EXPECT_EQ(first->pixels(), copy->pixels());
    EXPECT_EQ(host::bakeTextureRecipes(2), 0u);
}

// A texture read from the cache lets its pixels go and reads them back when asked; one that is
// changed in code, or cannot be read back, keeps what it has.
struct ReleaseCase {
    const char* name;
    // Runs after the pixels were released and before any check looks at them, so it decides what
    // the first read finds.
    std::function<void(host::Texture&, const fs::path& root)> after; // what happens once they went
    bool matchesPainted;                                             // every pixel as painted
    bool releasesAgain;                                              // the pixels can go again
    bool warned;                                                     // a warning was logged
};

class TextureRelease : public TextureCache, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(TextureRelease, PixelsComeBackOrStayTheTexturesOwn) {
    host::ContentDiagnostics diag;
    writeRecipe(kRed);
    // This load fills the cache, which the next line depends on, and its picture serves as the
    // reference throughout.
    const auto painted = load(diag);
    const auto tex = host::readCachedTexture("badge", host::recipeKey(kRed));
    ASSERT_TRUE(painted && tex);
    ASSERT_TRUE(tex->releasePixels());
    EXPECT_FALSE(tex->holdsPixels());
    host::log::setCapture(true);
    // Only what is logged from the release onwards counts for the warning check, not messages from
    // loading.
    host::log::clearCaptured();
    GetParam().after(*tex, root);
    // The non-const pixels() hands out a vector that can be written to; looking through a const
    // reference keeps the check itself from counting as a change.
    const host::Texture& seen = *tex;
    EXPECT_EQ(seen.pixels().size(), size_t(32 * 16 * 4)) << "the same size whatever happened";
    EXPECT_EQ(seen.pixels() == std::as_const(*painted).pixels(), GetParam().matchesPainted);
    // Comes after the comparison, because a successful release empties the texture again. It must
    // be refused when the cache can no longer give back what the texture holds.
    EXPECT_EQ(tex->releasePixels(), GetParam().releasesAgain);
    EXPECT_EQ(!host::log::captured().empty(), GetParam().warned);
    host::log::setCapture(false);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextureRelease,
                         ::testing::Values(ReleaseCase{"ReadBack", [](host::Texture&, const fs::path&) {},
                                                       true, true, false},
                                           ReleaseCase{"ReadByGetPixel",
                                                       [](host::Texture& t, const fs::path&) {
                                                           EXPECT_GT(std::as_const(t).GetPixel(16, 8).r,
                                                                     0.9f);
                                                       },
                                                       true, true, false},
                                           ReleaseCase{"WrittenAfterwards",
                                                       [](host::Texture& t, const fs::path&) {
                                                           // One blue texel makes the texture differ from its
                                                           // cache entry. Releasing it now would lose the
                                                           // change, so the second release has to fail.
                                                           t.SetPixel(0, 0, host::Color(0, 0, 1, 1));
                                                           t.Apply();
                                                       },
                                                       false, false, false},
                                           ReleaseCase{"EntryRemovedMeanwhile",
                                                       [](host::Texture& t, const fs::path& root) {
                                                           // The pixels are already out of memory, so with the
                                                           // entry gone there is nothing to restore. The
                                                           // texture turns clear at its old size, keeps that,
                                                           // and logs a warning.
                                                           fs::remove_all(root / "cache");
                                                           EXPECT_EQ(std::as_const(t).GetPixel(16, 8).a, 0.0f)
                                                               << "clear, not garbage";
                                                       },
                                                       false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCache, PaintedWithoutACacheTheTextureKeepsItsPixels) {
    host::setBakedCacheDir(std::nullopt);
    host::ContentDiagnostics diag;
    writeRecipe(kRed);
    const auto painted = load(diag);
    ASSERT_TRUE(painted);
    // There is no entry to read back from, so the request is refused and the only copy stays in
    // memory.
    EXPECT_FALSE(painted->releasePixels());
    EXPECT_TRUE(painted->holdsPixels());
}

// Uploading lets the pixels go; a second GPU cache (what a new OpenGL context or the offscreen
// renderer starts with) uploads them read back, texel for texel.
TEST_F(TextureCache, UploadLetsPixelsGoAndANewCacheUploadsThemReadBack) {
    std::string why;
    // A current OpenGL context is needed before the GPU cache and the gl calls below can be used.
    if (!host::OffscreenGl::ensure(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
    host::ContentDiagnostics diag;
    writeRecipe(kRed);
    const auto painted = load(diag);
    std::shared_ptr<const host::Texture> tex = host::readCachedTexture("badge", host::recipeKey(kRed));
    ASSERT_TRUE(painted && tex);
    std::vector<uint8_t> texels(32 * 16 * 4);
    // The cache lives inside the loop, so the second round starts with nothing uploaded and a
    // texture whose pixels went in the first. It can only succeed by reading them from disk.
    for (int round = 0; round < 2; ++round) {
        host::gl::GpuCache cache;
        glBindTexture(GL_TEXTURE_2D, cache.texture(tex));
        EXPECT_FALSE(tex->holdsPixels()) << "round " << round;
        // Rows are packed without padding whatever alignment was set before, so the texels fill
        // exactly the 32 x 16 x 4 = 2048 bytes of the buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        EXPECT_TRUE(std::equal(texels.begin(), texels.end(), std::as_const(*painted).pixels().begin()))
            << "round " << round;
    }
}

} // namespace
