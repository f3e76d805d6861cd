// Pictures drawn by the OpenGL renderer offscreen, written as PNG and read back.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/offscreen_render.h"
#include "host/render/png_io.h"
#include "host/render/texture_assets.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

// Each picture takes the whole way through the PNG writer and reader, so a fault in either shows
// here as well as one in the renderer. Without an OpenGL context the tests are skipped, not
// failed.
class Screenshot : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!offscreenRenderingAvailable(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        dir_ = std::filesystem::path(testing::TempDir()) / "render_screenshots";
        std::filesystem::create_directories(dir_);
    }
    // Draws the world into a PNG and reads the file back.
    std::shared_ptr<Texture> shoot(World& world, const std::string& name, int w = 640, int h = 360) {
        // The name alone picks the file, so two tests using the same name would overwrite each
        // other's picture. The files stay in the folder after the run, where they can be looked
        // at.
        std::string file = (dir_ / name).string();
        EXPECT_TRUE(renderToPng(world, file, w, h));
        auto png = readPng(file);
        // ASSERT macros cannot be used in a function that returns a value, so a failed read comes
        // back as null and each caller asserts on it before using the picture.
        EXPECT_TRUE(png) << file;
        if (png) {
            EXPECT_EQ(png->width(), w);
            EXPECT_EQ(png->height(), h);
        }
        return png;
    }
    // Pixel at (x, y) counted from the top-left, as an image viewer shows it.
    static Color at(const Texture& t, int x, int yFromTop) {
        // GetPixel counts rows from the bottom: in a picture 360 high, 10 from the top is row 349.
        return t.GetPixel(x, t.height() - 1 - yFromTop);
    }
    static size_t distinctColours(const Texture& t) {
        std::set<uint32_t> seen;
        const auto& p = t.pixels();
        // Four bytes a pixel and every seventh pixel, about 32,900 samples of a 640 x 360 picture:
        // enough to tell a drawn scene from a flat one. Alpha is left out of the packed colour.
        for (size_t i = 0; i < p.size(); i += 4 * 7)
            seen.insert(p[i] << 16 | p[i + 1] << 8 | p[i + 2]);
        return seen.size();
    }
    std::filesystem::path dir_;
};

TEST_F(Screenshot, LitCrateUnderSky) {
    World world;
    rendertest::buildCrateScene(world);
    world.frame(1.0 / 60);
    auto png = shoot(world, "crate.png");
    ASSERT_TRUE(png);
    EXPECT_GT(distinctColours(*png), 200u);
    Color sky = at(*png, 320, 10), grass = at(*png, 100, 330), crate = at(*png, 320, 190);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "blue sky at the top";
    EXPECT_GT(grass.g, grass.r) << "green ground at the bottom";
    EXPECT_GT(grass.g, grass.b + 0.1f);
    EXPECT_GT(crate.r, crate.b + 0.15f) << "a brown crate in the middle";
    // The crate's sunlit side is brighter than the face turned from the sun.
    Color lit = at(*png, 300, 200), shaded = at(*png, 355, 190);
    EXPECT_NE(lit, shaded);
}

TEST_F(Screenshot, ParticleBurstOverSolidBackground) {
    World world;
    registerRenderTypes();
    Camera& cam = rendertest::addCamera({0, 0, -6}, {0, 0, 0});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color(0.05f, 0.06f, 0.1f);
    // Fire: an additive ball that cools from yellow to red; smoke: grey puffs behind it.
    GameObject& fx = GameObject::Create("Explosion");
    auto& fire = fx.AddComponent<ParticleSystem>();
    // Neither system starts by itself; both wait for Play() below, when all their fields and the
    // smoke's texture are set.
    fire.playOnAwake = false;
    fire.looping = false;
    fire.duration = 1;
    fire.emissionRate = 0;
    fire.shape = ParticleShape::Sphere;
    fire.shapeRadius = 0.3f;
    fire.startSpeed = {1.0f, 3.5f};
    fire.drag = 1.5f;
    fire.startLifetime = {1.2f, 1.8f};
    fire.startSize = {0.5f, 1.1f};
    fire.startRotation = {0, 360};
    fire.startColor = Color(1, 0.6f, 0.25f, 0.35f);
    fire.startColorAlt = Color(1, 0.85f, 0.4f, 0.45f);
    fire.colorOverLifetime = {Color(1, 1, 1, 1), Color(1, 0.5f, 0.2f, 0.8f), Color(0.5f, 0.1f, 0.05f, 0)};
    fire.sizeOverLifetime = {0.6f, 1.0f, 1.3f};
    fire.blend = ParticleBlend::Additive;
    // With an emission rate of 0 this burst at time 0 is the only source, which is what makes the
    // exact count of 120 below possible.
    fire.bursts = {{0, 120}};
    GameObject& smokeGo = GameObject::Create("Smoke");
    // The camera looks along +z from z = -6, so z = 0.5 puts the smoke behind the fire.
    smokeGo.transform().setPosition({0, 0, 0.5f});
    auto& smoke = smokeGo.AddComponent<ParticleSystem>();
    smoke.playOnAwake = false;
    smoke.looping = false;
    smoke.emissionRate = 0;
    smoke.shape = ParticleShape::Sphere;
    smoke.shapeRadius = 0.5f;
    smoke.startSpeed = {0.5f, 1.5f};
    smoke.startLifetime = {3, 4};
    smoke.startSize = {1.2f, 2.0f};
    smoke.startColor = Color(0.35f, 0.33f, 0.3f, 0.7f);
    smoke.gravityModifier = -0.02f;
    smoke.bursts = {{0, 30}};
    ContentDiagnostics diag;
    smoke.texture = loadTexture("smoke", diag);
    ASSERT_TRUE(diag.ok());
    ParticleSystem& ps = fire;
    fire.Play();
    smoke.Play();
    // 12 frames are 0.2 seconds, well under the shortest fire lifetime of 1.2, so no fire particle
    // has died when they are counted.
    world.frames(12, 1.0 / 60);
    ASSERT_EQ(ps.particleCount(), 120);
    auto png = shoot(world, "burst.png");
    ASSERT_TRUE(png);
    Color corner = at(*png, 5, 5), centre = at(*png, 320, 180);
    EXPECT_NEAR(corner.r, 0.05f, 0.02f) << "the background colour where no particle flies";
    EXPECT_NEAR(corner.b, 0.1f, 0.02f);
    EXPECT_GT(centre.r, 0.6f) << "a bright fireball in the middle";
    EXPECT_GT(centre.r, centre.b + 0.2f) << "fire is orange, not white";
    EXPECT_GT(distinctColours(*png), 50u);
}

TEST_F(Screenshot, GuiQuadsOverThePicture) {
    World world;
    registerRenderTypes();
    Camera& cam = rendertest::addCamera({0, 0, -6}, {0, 0, 0});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color(0.2f, 0.2f, 0.2f);
    // A red checker texture: left half of each row red, right half blue.
    auto checker = std::make_shared<Texture>(2, 1);
    // Point sampling gives each texel's pure colour, so the checks can compare exactly. The quad
    // spans x 300 to 500: x = 350 falls at a quarter of the texture, x = 450 at three quarters.
    checker->filterMode = TextureFilter::Point;
    checker->SetPixel(0, 0, Color::red());
    checker->SetPixel(1, 0, Color::blue());
    // The quads go straight into the world's list and no frame is run before the shot. Their
    // rectangles count y from the top, as at() does.
    auto& list = world.service<GuiDrawList>();
    list.addQuad({20, 20, 200, 100}, {0, 0, 1, 1}, Color(0, 1, 0, 1), nullptr); // plain green box
    list.addQuad({300, 40, 200, 100}, {0, 0, 1, 1}, Color::white(), checker);   // textured
    list.addQuad({20, 200, 200, 100}, {0, 0, 1, 1}, Color(1, 1, 1, 0.5f), nullptr);
    // The clip keeps x 300 to 400 and y 200 to 250 of a quad reaching to 500 and 300, so (350,
    // 220) is drawn and (450, 280) is not.
    list.addQuad({300, 200, 200, 100}, {0, 0, 1, 1}, Color::yellow(), nullptr,
                 Rect(300, 200, 100, 50)); // clipped
    auto png = shoot(world, "gui.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(Color32(at(*png, 100, 60)), Color32(0, 255, 0));
    EXPECT_EQ(Color32(at(*png, 350, 90)), Color32(255, 0, 0)) << "texture's left texel on the left";
    EXPECT_EQ(Color32(at(*png, 450, 90)), Color32(0, 0, 255));
    Color half = at(*png, 100, 250);
    // Half of white plus half of the 0.2 grey: 0.5 + 0.1 = 0.6.
    EXPECT_NEAR(half.r, 0.6f, 0.02f) << "half-transparent white over grey";
    EXPECT_EQ(Color32(at(*png, 350, 220)), Color32(255, 255, 0)) << "inside the clip";
    EXPECT_NEAR(at(*png, 450, 280).r, 0.2f, 0.01f) << "outside the clip the background stays";
    EXPECT_NEAR(at(*png, 600, 340).g, 0.2f, 0.01f);
}

TEST_F(Screenshot, DrawsTheSameTwice) {
    World world;
    rendertest::buildCrateScene(world);
    world.frame(1.0 / 60);
    Texture a, b;
    // No frame runs between the two draws, so the world is the same for both and any difference
    // comes from state the first draw left behind. The bytes are compared without a tolerance.
    ASSERT_TRUE(renderToTexture(world, a, 320, 180));
    ASSERT_TRUE(renderToTexture(world, b, 320, 180));
    EXPECT_EQ(a.pixels(), b.pixels());
}

} // namespace
