// The render scale draws the 3D picture smaller and stretches it to full size: the setting is
// kept in its range, and a scaled picture shows the same scene at the same place as a full one.
#include <cmath>

#include <gtest/gtest.h>

#include "host/core/world.h"
#include "host/render/offscreen_render.h"
#include "host/render/render_scale.h"
#include "host/render/texture.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

TEST(RenderScaleSetting, IsKeptBetweenHalfAndFullSize) {
    struct Case {
        float stored;
        float expected;
    };
    const Case cases[] = {{1.0f, 1.0f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0.2f, 0.5f},    {3.0f, 1.0f},
                          {0.0f, 1.0f}, {-1.0f, 1.0f},  {NAN, 1.0f},  {INFINITY, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(clampRenderScale(c.stored), c.expected) << "stored " << c.stored;
    EXPECT_EQ(scaledPixels(1280, 0.75f), 960);
    EXPECT_EQ(scaledPixels(1, 0.5f), 1);
}

TEST(RenderScaleSetting, IsReadFromItsSettingsKey) {
    SettingsStore store;
    PlayerPrefs::use(&store);
    EXPECT_FLOAT_EQ(renderScaleSetting(), 1.0f) << "absent: full size";
    PlayerPrefs::SetFloat(kRenderScaleKey, 0.6f);
    EXPECT_FLOAT_EQ(renderScaleSetting(), 0.6f);
    PlayerPrefs::SetString(kRenderScaleKey, "0.75");
    EXPECT_FLOAT_EQ(renderScaleSetting(), 0.75f) << "as --set stores it";
    PlayerPrefs::SetInt(kRenderScaleKey, 0);
    EXPECT_FLOAT_EQ(renderScaleSetting(), 1.0f) << "a whole number out of range: full size";
    PlayerPrefs::SetString(kRenderScaleKey, "half");
    EXPECT_FLOAT_EQ(renderScaleSetting(), 1.0f) << "not a number: full size";
    PlayerPrefs::SetString(kRenderScaleKey, "0.6x");
    EXPECT_FLOAT_EQ(renderScaleSetting(), 1.0f) << "trailing text: full size";
    PlayerPrefs::use(nullptr);
}

class RenderScalePicture : public testing::TestWithParam<float> {
protected:
    void SetUp() override {
        std::string why;
        if (!offscreenRenderingAvailable(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        registerRenderTypes();
        PlayerPrefs::use(&store_);
    }
    void TearDown() override { PlayerPrefs::use(nullptr); }
    // A red cube in front of a black background, drawn at 160 x 120 at the given scale.
    static Texture draw(float scale) {
        PlayerPrefs::SetFloat(kRenderScaleKey, scale);
        World world;
        Camera& cam = rendertest::addCamera({0, 0, -5}, {0, 0, 0}, 40);
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color(0, 0, 0);
        auto mat = std::make_shared<Material>(MaterialKind::Unlit);
        mat->color = Color(1, 0, 0);
        GameObject& cube = Primitives::Create(PrimitiveType::Cube);
        cube.GetComponent<MeshRenderer>()->setSharedMaterial(mat);
        world.frame(1.0 / 60);
        Texture pic;
        EXPECT_TRUE(renderToTexture(world, pic, 160, 120));
        return pic;
    }
    SettingsStore store_;
};

TEST_P(RenderScalePicture, ShowsTheSceneWhereTheFullPictureDoes) {
    const Texture full = draw(1.0f);
    const Texture scaled = draw(GetParam());
    ASSERT_EQ(scaled.width(), 160);
    ASSERT_EQ(scaled.height(), 120);
    // Away from the cube's edges both pictures agree: red inside, black outside.
    int differing = 0, red = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const Color a = full.GetPixel(x, y), b = scaled.GetPixel(x, y);
            if (a.r > 0.9f) ++red;
            if (std::fabs(a.r - b.r) > 0.5f) ++differing;
        }
    EXPECT_GT(red, 400) << "the cube is on the full picture";
    // Only a rim of pixels along the cube's outline may land on the other side.
    EXPECT_LT(differing, red / 5) << "scale " << GetParam();
    EXPECT_GT(scaled.GetPixel(80, 60).r, 0.9f);
    EXPECT_LT(scaled.GetPixel(5, 5).r, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Scales, RenderScalePicture, testing::Values(0.5f, 0.75f));

} // namespace
