// Mesh shading that leaves out work (no texture fetch without a texture, light per corner on flat
// faces without a highlight, no choice of mipmap level where every pixel is magnified) must draw
// the picture the full shading does.
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "host/core/world.h"
#include "host/render/texture.h"
#include "tests/host/render/own_renderer.h"
#include "tests/host/render/render_scenes.h"

namespace {

using namespace host;

constexpr int kWidth = 192, kHeight = 128;

struct LeanCase {
    const char* name;
    Vector3 eye, lookAt;
    Vector3 sunEuler;
    bool fog;
    float fov = 60;
};

void PrintTo(const LeanCase& c, std::ostream* os) { *os << c.name; }

class LeanShading : public rendertest::OwnRendererTest<LeanCase> {
protected:
    // A textured floor, crates, coloured cubes and a sphere (curved: lit per pixel either way).
    static Texture draw(const LeanCase& c, bool lean) {
        World world;
        world.makeCurrent();
        registerRenderTypes();
        rendertest::addCamera(c.eye, c.lookAt, c.fov);
        rendertest::addSun(c.sunEuler);
        auto& settings = GameObject::Create("Render Settings").AddComponent<RenderSettings>();
        settings.fog = c.fog;
        settings.fogDensity = 0.03f;
        GameObject& ground = Primitives::Create(PrimitiveType::Plane);
        ground.transform().setLocalScale({40, 1, 40});
        ground.GetComponent<MeshRenderer>()->setSharedMaterial(rendertest::contentMaterial(world, "grass"));
        for (int i = 0; i < 6; ++i) {
            GameObject& cube = Primitives::Create(i == 5 ? PrimitiveType::Sphere : PrimitiveType::Cube);
            cube.transform().setPosition({float(i % 3) * 1.6f - 1.6f, 0.5f, float(i / 3) * 1.8f});
            cube.transform().setEulerAngles({0, float(i) * 17, 0});
            cube.transform().setLocalScale({1, 1 + 0.2f * float(i), 1});
            auto r = cube.GetComponent<MeshRenderer>();
            if (i % 2 == 0)
                r->setSharedMaterial(rendertest::contentMaterial(world, "crate"));
            else
                r->material()->color = Color::HSVToRGB(float(i) / 6.0f, 0.6f, 0.9f);
        }
        world.frame(1.0 / 60);
        GlRendererOptions options;
        options.leanShading = lean;
        return drawFrame(world, options, kWidth, kHeight, 1);
    }
};

TEST_P(LeanShading, DrawsWhatTheFullShadingDraws) {
    const Texture full = draw(GetParam(), false), lean = draw(GetParam(), true);
    ASSERT_EQ(full.width(), kWidth);
    ASSERT_EQ(full.pixels().size(), lean.pixels().size());
    int worst = 0;
    double total = 0;
    for (size_t i = 0; i < full.pixels().size(); ++i) {
        if (i % 4 == 3) continue;
        const int d = std::abs(int(full.pixels()[i]) - int(lean.pixels()[i]));
        worst = std::max(worst, d);
        total += d;
    }
    // One step where the rounding of a sum done in another order, or of a filter weight of the
    // driver's other sampling path, tips over.
    EXPECT_LE(worst, 1);
    EXPECT_LT(total / double(kWidth * kHeight * 3), 0.25);
}

INSTANTIATE_TEST_SUITE_P(
    Views, LeanShading,
    testing::Values(
        // Sun behind the camera: the floor and the crates lit per corner.
        LeanCase{"SunBehind", {0, 3, -6}, {0, 0.5f, 1}, {50, 10, 0}, true},
        // Looking towards the sun's reflection: the floor keeps its highlight per pixel.
        LeanCase{"IntoTheGlare", {0, 3, -6}, {0, 0, 2}, {35, 180, 0}, true},
        // A crate face turned to mirror the sun to the eye.
        LeanCase{"CrateGlint", {-3, 1.5f, -4}, {0, 0.6f, 0}, {20, 150, 0}, false},
        LeanCase{"NoFog", {2, 4, -5}, {0, 0, 1}, {60, -40, 0}, false},
        // Through a narrow view a crate's texels cover several pixels each: sampled from the
        // full-size level only.
        LeanCase{"CrateUpClose", {-1.9f, 0.9f, -1.1f}, {-1.6f, 0.5f, 0}, {50, 10, 0}, true, 10},
        // Farther off they are smaller than pixels: mipmapped as before.
        LeanCase{"CratesFarOff", {-1.9f, 0.9f, -12}, {-1.6f, 0.5f, 0}, {50, 10, 0}, true, 10}),
    [](const testing::TestParamInfo<LeanCase>& i) { return std::string(i.param.name); });

} // namespace
